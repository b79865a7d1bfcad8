#include <cstdint>

#include "scoring/day_scores.h"

namespace zk {

namespace {
// 48 hours: the reference running time when no qualifying team has a time.
constexpr std::uint32_t kNoBestSeconds = 172800;
}  // namespace

void computeDayBests(Competition& competition, int day) {
    const std::uint8_t dayVetel = competition.dayVetel[day];
    // The starting values come from slot 1 even when the table is empty: a
    // slot beyond teamCount holds a fresh record.
    const DayEntry& first = competition.teams[1].days[day];
    const auto firstSeconds = static_cast<std::uint32_t>(first.runSeconds);

    std::uint32_t bestSeconds = (dayVetel != 0 || firstSeconds == 0) ? kNoBestSeconds : firstSeconds;
    std::uint16_t bestTasks = first.tasksResult;
    std::uint16_t bestTest = first.testResult;
    std::uint16_t bestCapture = first.captureResult;

    for (int i = 1; i <= competition.teamCount; ++i) {
        const DayEntry& entry = competition.teams[i].days[day];
        const auto seconds = static_cast<std::uint32_t>(entry.runSeconds);
        if (seconds != 0 && seconds < bestSeconds && (dayVetel == 0 || entry.vetel == dayVetel)) {
            bestSeconds = seconds;
        }
        if (entry.tasksResult > bestTasks) bestTasks = entry.tasksResult;
        if (entry.testResult > bestTest) bestTest = entry.testResult;
        if (entry.captureResult > bestCapture) bestCapture = entry.captureResult;
    }

    DayBests& bests = competition.dayBests[day];
    bests.bestSeconds = static_cast<std::int32_t>(bestSeconds);
    bests.bestTasks = bestTasks;
    bests.bestTest = bestTest;
    bests.bestCapture = bestCapture;
}

void computeDay(Competition& competition, int day) {
    computeDayBests(competition, day);
    computeDayScores(competition, day);
}

}  // namespace zk
