// Drawing cost of each screen on the headless console, for a competition of
// 30 teams, without the waits (the virtual clock never sleeps); and the whole
// program from start to exit with a session through every screen, with the
// process's peak resident memory afterwards.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "screens/screen_context.h"
#include "screens/screens.h"
#include "shell/console/program.h"
#include "shell/console/status_line.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"
#include "support/session_keys.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace {

// The 30 teams of the key fuzzing, with every day's maxima adding up to 100,
// so that the basic data screen can be left with Enter alone.
zk::test::SampleCompetition thirtyTeams() {
    zk::test::SampleCompetition c = zk::test::thirtyTeams();
    c.record0.scores[3].testPoints = zk::Real6::fromExtended(zk::Extended(20));  // 50 + 20 + 10 + 20
    return c;
}

// One screen called directly, over and over, on a loaded competition; every
// key it reads is `key`, given only when it asks.
class ScreenBench {
public:
    explicit ScreenBench(int key) {
        const auto sample = thirtyTeams();
        const auto bytes = zk::test::bytesOf(sample);
        const zk::LoadResult load = zk::loadCompetitionFromBytes(bytes.data(), bytes.size());
        if (!load) throw std::runtime_error("the sample competition did not load");
        *competition_ = load.competition();
        zk::scoreCompetition(*competition_);
        console_.beforeKeyRead = [this, key] {
            ++keysRead_;
            if (console_.pendingKeys() == 0) console_.pushKey(key);
        };
    }

    void run(benchmark::State& state, const std::function<void(zk::ScreenContext&)>& screen) {
        for (auto _ : state) {
            screen(context_);
            console_.clearEvents();
            benchmark::ClobberMemory();
        }
        state.counters["keys"] = benchmark::Counter(static_cast<double>(keysRead_), benchmark::Counter::kAvgIterations);
    }

private:
    zk::HeadlessConsole console_;
    zk::Toolkit toolkit_{console_};
    std::unique_ptr<zk::Competition> competition_ = std::make_unique<zk::Competition>();
    zk::Cp852Text statusLine_ = zk::makeStatusLine();
    zk::ScreenContext context_{toolkit_, *competition_, statusLine_};
    long keysRead_ = 0;
};

void BM_DaySheet(benchmark::State& state) {
    const int day = static_cast<int>(state.range(0));
    ScreenBench bench(' ');
    bench.run(state, [day](zk::ScreenContext& c) { zk::showDaySheet(c, 15, day); });
}
BENCHMARK(BM_DaySheet)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_DayRanking(benchmark::State& state) {
    const int day = static_cast<int>(state.range(0));
    ScreenBench bench(' ');
    bench.run(state, [day](zk::ScreenContext& c) { zk::showDayRanking(c, day); });
}
BENCHMARK(BM_DayRanking)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_OverallRanking(benchmark::State& state) {
    ScreenBench bench(' ');
    bench.run(state, [](zk::ScreenContext& c) { zk::showOverallRanking(c); });
}
BENCHMARK(BM_OverallRanking)->Unit(benchmark::kMicrosecond);

void BM_TeamSummary(benchmark::State& state) {
    ScreenBench bench(' ');
    bench.run(state, [](zk::ScreenContext& c) { zk::showTeamSummary(c, 15); });
}
BENCHMARK(BM_TeamSummary)->Unit(benchmark::kMicrosecond);

void BM_RosterWithEnterKeys(benchmark::State& state) {
    ScreenBench bench(zk::key::Enter);
    bench.run(state, [](zk::ScreenContext& c) {
        zk::applyRosterEdit(c.competition, zk::showRoster(c.toolkit, c.competition, 15));
    });
}
BENCHMARK(BM_RosterWithEnterKeys)->Unit(benchmark::kMicrosecond);

void BM_BasicDataWithEnterKeys(benchmark::State& state) {
    ScreenBench bench(zk::key::Enter);
    bench.run(state, [](zk::ScreenContext& c) {
        zk::applyBasicDataEdit(c.competition, zk::showBasicData(c.toolkit, c.competition, c.statusLine));
    });
}
BENCHMARK(BM_BasicDataWithEnterKeys)->Unit(benchmark::kMicrosecond);

// Start-up, loading from the file, a session through every screen (with
// edits on the roster and the basic data) and shut-down.
void BM_WholeProgram(benchmark::State& state) {
    zk::test::TempDir dir;
    const auto sample = thirtyTeams();
    zk::test::writeDataFile(dir.path(), sample.record0, sample.teams);
    long keys = 0;
    std::int64_t waitedMs = 0;
    for (auto _ : state) {
        zk::HeadlessConsole console;
        zk::Toolkit toolkit(console);
        zk::test::Tour tour;
        console.beforeKeyRead = [&] {
            ++keys;
            tour.step(console, toolkit);
        };
        const zk::ProgramResult result = zk::runProgram(toolkit, {dir.path()});
        if (result.exitCode != 0) state.SkipWithError("the program did not end normally");
        waitedMs += console.totalWait();
        benchmark::DoNotOptimize(result);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["keys"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kAvgIterations);
    // Time per key read, from the wall time of the whole run.
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["waits_ms"] = benchmark::Counter(static_cast<double>(waitedMs), benchmark::Counter::kAvgIterations);
    state.counters["maxrss_KiB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_WholeProgram)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
