#include <cstdint>

#include "scoring/day_scores.h"

namespace zk {

namespace {

// Integer fields enter the arithmetic as exact unsigned values.
long double exact(std::uint32_t value) { return static_cast<long double>(value); }
long double exact(std::int32_t value) { return exact(static_cast<std::uint32_t>(value)); }

// Points of one result dimension: max / best * result * p, in that order;
// 0 when nobody has a result in it.
Real6 resultPoints(std::uint16_t maximum, std::uint16_t best, std::uint16_t result, long double p) {
    if (best == 0) return Real6{};
    long double points = exact(std::uint32_t{maximum}) / exact(std::uint32_t{best});
    points = points * exact(std::uint32_t{result});
    points = points * p;
    return Real6::fromLongDouble(points);
}

}  // namespace

void computeDayScore(Competition& competition, int team, int day) {
    const DayEntry& entry = competition.teams[team].days[day];
    const DayMaxima& maxima = competition.dayMaxima[day];
    const DayBests& bests = competition.dayBests[day];
    const std::uint8_t dayVetel = competition.dayVetel[day];
    DayScore& score = competition.teams[team].scores[day];

    // The Vétel factor is held as a Real6, so r * r is narrowed before use.
    long double q = 1.0L;
    if (dayVetel != 0) {
        const long double r = exact(std::uint32_t{entry.vetel}) / exact(std::uint32_t{dayVetel});
        q = Real6::fromLongDouble(r * r).value();
    }
    // Partial distance halves every point of the day (0.5 and 1.0 are exact).
    const long double p = entry.completed != 0 ? 1.0L : 0.5L;

    if (entry.runSeconds == 0) {
        score.timePoints = Real6{};
    } else {
        long double points = exact(maxima.timeMax) / exact(entry.runSeconds);
        points = points * exact(bests.bestSeconds);
        points = points * q;
        points = points * p;
        score.timePoints = Real6::fromLongDouble(points);
    }
    score.tasksPoints = resultPoints(maxima.tasksMax, bests.bestTasks, entry.tasksResult, p);
    score.testPoints = resultPoints(maxima.testMax, bests.bestTest, entry.testResult, p);
    score.capturePoints = resultPoints(maxima.captureMax, bests.bestCapture, entry.captureResult, p);
}

void computeDayTotal(Competition& competition, int team, int day) {
    const TeamRecord& record = competition.teams[team];
    DayScore& score = competition.teams[team].scores[day];
    if (record.days[day].disqualified != 0) {
        score.dayPoints = Real6{};
        return;
    }
    long double sum = score.timePoints.value() + score.tasksPoints.value();
    sum = sum + score.testPoints.value();
    sum = sum + score.capturePoints.value();
    score.dayPoints = Real6::fromLongDouble(sum);
}

}  // namespace zk
