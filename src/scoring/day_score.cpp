#include <cstdint>

#include "scoring/day_scores.h"

namespace zk {

namespace {

// Integer fields enter the arithmetic as exact unsigned values.
Extended exact(std::uint32_t value) { return Extended(value); }
Extended exact(std::int32_t value) { return exact(static_cast<std::uint32_t>(value)); }

constexpr Extended kOne = Extended::fromDouble(1.0);
constexpr Extended kHalf = Extended::fromDouble(0.5);

// max / best of one result dimension, the first step of its points; the
// same for every team of the day. Unused when best is 0.
Extended quotient(std::uint16_t maximum, std::uint16_t best) {
    if (best == 0) return Extended{};
    return exact(std::uint32_t{maximum}) / exact(std::uint32_t{best});
}

struct DayQuotients {
    Extended tasks;
    Extended test;
    Extended capture;
};

DayQuotients dayQuotients(const Competition& competition, int day) {
    const DayMaxima& maxima = competition.dayMaxima[day];
    const DayBests& bests = competition.dayBests[day];
    return {quotient(maxima.tasksMax, bests.bestTasks), quotient(maxima.testMax, bests.bestTest),
            quotient(maxima.captureMax, bests.bestCapture)};
}

// Points of one result dimension: max / best * result * p, in that order;
// 0 when nobody has a result in it.
Real6 resultPoints(std::uint16_t best, Extended maxOverBest, std::uint16_t result, Extended p) {
    if (best == 0) return Real6{};
    Extended points = maxOverBest * exact(std::uint32_t{result});
    points = points * p;
    return Real6::fromExtended(points);
}

// The time points of the team's day.
void scoreTime(Competition& competition, int team, int day) {
    const DayEntry& entry = competition.teams[team].days[day];
    const std::uint8_t dayVetel = competition.dayVetel[day];
    DayScore& score = competition.teams[team].scores[day];

    // The Vétel factor is held as a Real6, so r * r is narrowed before use.
    Extended q = kOne;
    if (dayVetel != 0) {
        const Extended r = exact(std::uint32_t{entry.vetel}) / exact(std::uint32_t{dayVetel});
        q = Real6::fromExtended(r * r).extended();
    }
    // Partial distance halves every point of the day (0.5 and 1.0 are exact).
    const Extended p = entry.completed != 0 ? kOne : kHalf;

    if (entry.runSeconds == 0) {
        score.timePoints = Real6{};
    } else {
        const DayMaxima& maxima = competition.dayMaxima[day];
        const DayBests& bests = competition.dayBests[day];
        Extended points = exact(maxima.timeMax) / exact(entry.runSeconds);
        points = points * exact(bests.bestSeconds);
        points = points * q;
        points = points * p;
        score.timePoints = Real6::fromExtended(points);
    }
}

// The points of the team's day in the three result dimensions.
void scoreResults(Competition& competition, int team, int day, const DayQuotients& quotients) {
    const DayEntry& entry = competition.teams[team].days[day];
    const DayBests& bests = competition.dayBests[day];
    DayScore& score = competition.teams[team].scores[day];
    const Extended p = entry.completed != 0 ? kOne : kHalf;
    score.tasksPoints = resultPoints(bests.bestTasks, quotients.tasks, entry.tasksResult, p);
    score.testPoints = resultPoints(bests.bestTest, quotients.test, entry.testResult, p);
    score.capturePoints = resultPoints(bests.bestCapture, quotients.capture, entry.captureResult, p);
}

// One result dimension's points for every team of the day, the dimension
// after the other: max / best stays in a register for the whole pass
// instead of being read again for each team.
template <std::uint16_t DayEntry::*Result, Real6 DayScore::*Points>
void scoreDimension(Competition& competition, int day, std::uint16_t best, Extended maxOverBest) {
    for (int i = 1; i <= competition.teamCount; ++i) {
        const DayEntry& entry = competition.teams[i].days[day];
        const Extended p = entry.completed != 0 ? kOne : kHalf;
        competition.teams[i].scores[day].*Points = resultPoints(best, maxOverBest, entry.*Result, p);
    }
}

}  // namespace

void computeDayScore(Competition& competition, int team, int day) {
    scoreTime(competition, team, day);
    scoreResults(competition, team, day, dayQuotients(competition, day));
}

// The same steps as computeDayScore and computeDayTotal team by team, in
// passes over the teams: no step waits for one of the team before, so the
// steps of several teams run side by side; and max / best, the same
// division for every team, is made once; with the x87, each result
// dimension in a pass of its own. Every value comes from the same
// operations in the same order; only which team's value is worked out
// first changes.
void computeDayScores(Competition& competition, int day) {
    for (int i = 1; i <= competition.teamCount; ++i) scoreTime(competition, i, day);
    const DayQuotients quotients = dayQuotients(competition, day);
    if constexpr (ExtendedIsSoftware) {
        // An integer value is no dearer to read again; three passes over
        // the teams cost more than they save.
        for (int i = 1; i <= competition.teamCount; ++i) scoreResults(competition, i, day, quotients);
    } else {
        const DayBests& bests = competition.dayBests[day];
        scoreDimension<&DayEntry::tasksResult, &DayScore::tasksPoints>(competition, day, bests.bestTasks, quotients.tasks);
        scoreDimension<&DayEntry::testResult, &DayScore::testPoints>(competition, day, bests.bestTest, quotients.test);
        scoreDimension<&DayEntry::captureResult, &DayScore::capturePoints>(competition, day, bests.bestCapture,
                                                                            quotients.capture);
    }
    for (int i = 1; i <= competition.teamCount; ++i) computeDayTotal(competition, i, day);
}

void computeDayTotal(Competition& competition, int team, int day) {
    const TeamRecord& record = competition.teams[team];
    DayScore& score = competition.teams[team].scores[day];
    if (record.days[day].disqualified != 0) {
        score.dayPoints = Real6{};
        return;
    }
    Extended sum = score.timePoints.extended() + score.tasksPoints.extended();
    sum = sum + score.testPoints.extended();
    sum = sum + score.capturePoints.extended();
    score.dayPoints = Real6::fromExtended(sum);
}

}  // namespace zk
