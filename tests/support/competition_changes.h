#pragma once
// The fields in which two competition states differ, by name
// ("teams[3].days[2].runSeconds", "dayBests[2].bestTasks", "frameGameBest"),
// so that a test can say exactly what a step may change and see what it did.
// Points are compared by their six stored bytes.

#include <set>
#include <string>

#include "data/competition.h"

namespace zk::test {

using FieldNames = std::set<std::string>;

FieldNames changedFields(const Competition& before, const Competition& after);

// The names of the fields of one team's day entry, its day score, the day's
// bests: for building the sets a step may change.
std::string entryField(int team, int day, const char* field);
std::string scoreField(int team, int day, const char* field);
std::string teamField(int team, const char* field);
// The five points of a team's day score.
FieldNames scoreFields(int team, int day);
// The four bests of a day.
FieldNames bestFields(int day);

}  // namespace zk::test
