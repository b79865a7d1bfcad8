#include "scoring/overall_scores.h"

namespace zk {

namespace {

constexpr Extended kHalf = Extended::fromDouble(0.5);
constexpr Extended kOneAndAHalf = Extended::fromDouble(1.5);

}  // namespace

void computeFrameGameBest(Competition& competition) {
    // Slot 1 starts the search even when the table is empty (a fresh record
    // there holds 0).
    std::uint16_t best = competition.teams[1].frameGameResult;
    for (int i = 2; i <= competition.teamCount; ++i) {
        if (competition.teams[i].frameGameResult > best) best = competition.teams[i].frameGameResult;
    }
    competition.frameGameBest = best;
}

void computeFrameGamePoints(Competition& competition, int team) {
    TeamRecord& record = competition.teams[team];
    if (competition.frameGameBest == 0) {
        record.frameGamePoints = Real6{};
        return;
    }
    Extended points = competition.frameGameMax.extended() * Extended(record.frameGameResult);
    points = points / Extended(competition.frameGameBest);
    record.frameGamePoints = Real6::fromExtended(points);
}

void computeTotal(Competition& competition, int team) {
    TeamRecord& record = competition.teams[team];
    // Day 3 counts one and a half times, the frame game half; both weights
    // are exact. Rounded to Real6 once, at the end.
    Extended total = record.scores[1].dayPoints.extended() + record.scores[2].dayPoints.extended();
    total = total + record.scores[3].dayPoints.extended() * kOneAndAHalf;
    total = total + record.scores[4].dayPoints.extended();
    total = total + record.frameGamePoints.extended() * kHalf;
    record.totalPoints = Real6::fromExtended(total);
}

void computeTotals(Competition& competition) {
    for (int i = 1; i <= competition.teamCount; ++i) computeTotal(competition, i);
}

}  // namespace zk
