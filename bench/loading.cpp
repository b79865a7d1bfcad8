// Start-up's loading of a 30-team data file and the scoring after it: from
// bytes in memory, and from the file.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/loader.h"
#include "scoring/score_competition.h"
#include "support/data_files.h"

namespace {

std::vector<zk::TeamRecord> thirtyTeams() {
    std::vector<zk::TeamRecord> teams;
    for (int i = 0; i < zk::MaxTeams; ++i) {
        // Names in reverse order: every insertion moves through the table.
        std::string name = "Csapat ";
        name += static_cast<char>('z' - i / 10);
        name += static_cast<char>('z' - i % 10);
        zk::TeamRecord t = zk::test::namedTeam(name);
        for (int d = 1; d <= zk::Days; ++d) {
            t.days[d].runSeconds = 12000 + 37 * i + d;
            t.days[d].tasksResult = static_cast<std::uint16_t>(10 + i);
            t.days[d].testResult = static_cast<std::uint16_t>(40 - i);
            t.days[d].captureResult = static_cast<std::uint16_t>(300 + 7 * i);
            t.days[d].vetel = static_cast<std::uint8_t>(2 + i % 3);
        }
        t.frameGameResult = static_cast<std::uint16_t>(20 + i);
        teams.push_back(t);
    }
    return teams;
}

zk::CompetitionRecord record0() {
    zk::CompetitionRecord r = zk::test::plainCompetitionRecord();
    r.days[3].vetel = 3;
    return r;
}

void BM_LoadFromBytes(benchmark::State& state) {
    const auto bytes = zk::test::dataFileBytes(record0(), thirtyTeams());
    for (auto _ : state) {
        zk::LoadResult result = zk::loadCompetitionFromBytes(bytes.data(), bytes.size());
        if (!result) {
            state.SkipWithError("the bytes did not load");
            break;
        }
        zk::scoreCompetition(result.competition());
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadFromBytes)->Unit(benchmark::kMicrosecond);

void BM_LoadFromFile(benchmark::State& state) {
    zk::test::TempDir dir;
    zk::test::writeDataFile(dir.path(), record0(), thirtyTeams());
    const std::string path = zk::dataFilePath(dir.path());
    for (auto _ : state) {
        zk::LoadResult result = zk::loadCompetition(path);
        if (!result) {
            state.SkipWithError("the data file did not load");
            break;
        }
        zk::scoreCompetition(result.competition());
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
