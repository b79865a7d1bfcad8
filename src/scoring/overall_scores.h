#pragma once
// Frame game points and overall totals.

#include "data/competition.h"

namespace zk {

void computeFrameGameBest(Competition& competition);
void computeFrameGamePoints(Competition& competition, int team);
void computeTotal(Competition& competition, int team);
void computeTotals(Competition& competition);

}  // namespace zk
