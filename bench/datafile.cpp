// zerkam15-datafile on a 100 MB file, far beyond the 31 records the viewer
// reads: the time and the peak resident memory of dump (its JSON to
// /dev/null) and check, each run as its own process. Two files: a scored
// 30-team competition repeated (points as the scoring leaves them, so most
// need their decimal found once and are then known), and random bytes (every
// value new: the slowest case of dump).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/loader.h"
#include "scoring/score_competition.h"
#include "support/data_files.h"
#include "support/program_run.h"

namespace {

constexpr std::size_t kFileBytes = 100'000'000 / zk::RecordSize * zk::RecordSize;

zk::test::TempDir& folder() {
    static zk::test::TempDir dir;
    return dir;
}

// Record 0 and 30 teams with results, scored; then the teams over and over.
const std::string& repeatedFile() {
    static const std::string path = [] {
        std::vector<zk::TeamRecord> teams;
        for (int i = 0; i < zk::MaxTeams; ++i) {
            zk::TeamRecord t = zk::test::namedTeam("Csapat " + std::to_string(i));
            for (int d = 1; d <= zk::Days; ++d) {
                t.days[d].runSeconds = 12000 + 37 * i + d;
                t.days[d].tasksResult = static_cast<std::uint16_t>(10 + i);
                t.days[d].testResult = static_cast<std::uint16_t>(40 - i);
                t.days[d].captureResult = static_cast<std::uint16_t>(300 + 7 * i);
            }
            t.frameGameResult = static_cast<std::uint16_t>(20 + i);
            teams.push_back(t);
        }
        zk::CompetitionRecord r0 = zk::test::plainCompetitionRecord();
        const auto bytes = zk::test::dataFileBytes(r0, teams);
        zk::LoadResult load = zk::loadCompetitionFromBytes(bytes.data(), bytes.size());
        if (!load) throw std::runtime_error("the sample competition did not load");
        const std::unique_ptr<zk::Competition> c = load.takeCompetition();
        zk::scoreCompetition(*c);
        std::vector<std::uint8_t> file = zk::test::dataFileBytes(r0, {});
        for (std::size_t n = 1; file.size() < kFileBytes; ++n) {
            const zk::RecordBytes team = zk::encodeRecord(c->teams[1 + n % zk::MaxTeams]);
            file.insert(file.end(), team.begin(), team.end());
        }
        const std::string name = folder().path() + "repeated.dat";
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<std::streamsize>(file.size()));
        return name;
    }();
    return path;
}

const std::string& randomFile() {
    static const std::string path = [] {
        std::mt19937_64 random(15);
        std::vector<std::uint64_t> words(kFileBytes / 8 + 1);
        for (auto& w : words) w = random();
        const std::string name = folder().path() + "random.dat";
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(words.data()),
                                                    static_cast<std::streamsize>(kFileBytes));
        return name;
    }();
    return path;
}

// Runs the tool with standard output to /dev/null; its peak resident
// memory in kB, or -1 when it failed to run.
long runTool(const std::string& command, const std::string& file) {
    const std::string tool = zk::test::builtProgram("zerkam15-datafile");
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(tool.c_str(), tool.c_str(), command.c_str(), file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return usage.ru_maxrss;
}

void runBench(benchmark::State& state, const std::string& command, const std::string& file) {
    long peak = 0;
    for (auto _ : state) {
        const long kb = runTool(command, file);
        if (kb < 0) state.SkipWithError("zerkam15-datafile failed");
        peak = std::max(peak, kb);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_DumpRepeated(benchmark::State& state) { runBench(state, "dump", repeatedFile()); }
void BM_CheckRepeated(benchmark::State& state) { runBench(state, "check", repeatedFile()); }
void BM_DumpRandom(benchmark::State& state) { runBench(state, "dump", randomFile()); }
void BM_CheckRandom(benchmark::State& state) { runBench(state, "check", randomFile()); }

BENCHMARK(BM_DumpRepeated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CheckRepeated)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DumpRandom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CheckRandom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
