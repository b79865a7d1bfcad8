#pragma once
// Whether a competition day has been run: a day on which no team has
// anything entered (no start or finish time, no running time, no tasks,
// test or capture count, no Vétel value) has no results yet. Its ranking
// would list every team as "1." with 0.000 and a full distance, which a
// reader takes for results; the report says instead that the day has none
// yet, ranks nobody on it and leaves its column of the overall ranking
// empty. The completion and disqualification flags and the waiting time
// are left out: a fresh day carries "completed" and nothing else says a
// team was out on that day.

#include <array>

#include "data/competition.h"

namespace zk::report {

// True when some team 1..teamCount has anything entered for day (1..4).
bool dayIsRun(const Competition& competition, int day);

// dayIsRun for days 1..4 (index 0 unused, false).
std::array<bool, Days + 1> daysRun(const Competition& competition);

}  // namespace zk::report
