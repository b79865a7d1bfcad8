#pragma once
// Places per day and overall.

#include "data/competition.h"

namespace zk {

void computeDayPlace(Competition& competition, int team, int day);
void computeDayPlaces(Competition& competition, int day);
void computeOverallPlace(Competition& competition, int team);
void computeOverallPlaces(Competition& competition);

}  // namespace zk
