#include "scoring/overall_scores.h"

namespace zk {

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
    long double points = competition.frameGameMax.value() * static_cast<long double>(record.frameGameResult);
    points = points / static_cast<long double>(competition.frameGameBest);
    record.frameGamePoints = Real6::fromLongDouble(points);
}

void computeTotal(Competition& competition, int team) {
    TeamRecord& record = competition.teams[team];
    // Day 3 counts one and a half times, the frame game half; both weights
    // are exact. Rounded to Real6 once, at the end.
    long double total = record.scores[1].dayPoints.value() + record.scores[2].dayPoints.value();
    total = total + record.scores[3].dayPoints.value() * 1.5L;
    total = total + record.scores[4].dayPoints.value();
    total = total + record.frameGamePoints.value() * 0.5L;
    record.totalPoints = Real6::fromLongDouble(total);
}

void computeTotals(Competition& competition) {
    for (int i = 1; i <= competition.teamCount; ++i) computeTotal(competition, i);
}

}  // namespace zk
