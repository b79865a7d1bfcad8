// A full scoring of a competition of 30 teams: the four days, the totals and
// every place, as the overall ranking asks for it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>

#include "data/competition.h"
#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"

namespace {

std::unique_ptr<zk::Competition> fullCompetition() {
    auto competition = std::make_unique<zk::Competition>();
    std::mt19937 random(15);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    competition->teamCount = zk::MaxTeams;
    for (int d = 1; d <= zk::Days; ++d) {
        competition->dayMaxima[d] = {40, 30, 20, 10};
        competition->dayVetel[d] = static_cast<std::uint8_t>(d % 2 == 0 ? 3 : 0);
    }
    for (int i = 1; i <= zk::MaxTeams; ++i) {
        zk::TeamRecord& team = competition->teams[i];
        for (int d = 1; d <= zk::Days; ++d) {
            zk::DayEntry& e = team.days[d];
            e.runSeconds = between(0, 9) == 0 ? 0 : between(3 * 3600, 8 * 3600);
            e.vetel = static_cast<std::uint8_t>(between(1, 4));
            e.tasksResult = static_cast<std::uint16_t>(between(0, 400));
            e.testResult = static_cast<std::uint16_t>(between(0, 60));
            e.captureResult = static_cast<std::uint16_t>(between(0, 25));
            e.completed = static_cast<std::uint8_t>(between(0, 7) != 0);
            e.disqualified = static_cast<std::uint8_t>(between(0, 19) == 0);
        }
        team.frameGameResult = static_cast<std::uint16_t>(between(0, 90));
        team.frameGamePoints = zk::Real6::fromExtended(zk::Extended(between(0, 100)));
    }
    return competition;
}

void BM_FullScoringOfThirtyTeams(benchmark::State& state) {
    auto competition = fullCompetition();
    for (auto _ : state) {
        for (int d = 1; d <= zk::Days; ++d) zk::computeDay(*competition, d);
        zk::computeTotals(*competition);
        for (int d = 1; d <= zk::Days; ++d) zk::computeDayPlaces(*competition, d);
        zk::computeOverallPlaces(*competition);
        benchmark::DoNotOptimize(competition->teams[1].overallPlace);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScoringOfThirtyTeams)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
