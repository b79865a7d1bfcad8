#pragma once
// Day bests and day scores.

#include "data/competition.h"

namespace zk {

void computeDayBests(Competition& competition, int day);
void computeDayScore(Competition& competition, int team, int day);
void computeDayTotal(Competition& competition, int team, int day);
// computeDayScore, then computeDayTotal, for every team of the day (after
// its bests).
void computeDayScores(Competition& competition, int day);
void computeDay(Competition& competition, int day);

}  // namespace zk
