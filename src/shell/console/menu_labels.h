#pragma once
// The labels of the two main menus, built from the competition where the
// menus run. Rows count from 1; index 0 is unused.

#include <array>

#include "data/competition.h"
#include "text/cp852_text.h"

namespace zk {

inline constexpr int DayMenuRows = 7;

using DayMenuLabels = std::array<Cp852Text, DayMenuRows + 1>;
using TeamMenuLabels = std::array<Cp852Text, MaxTeams + 2>;

// " 1. " to " 4. " each followed by the day's name, then the basic data, the
// teams and the summary rows.
DayMenuLabels dayMenuLabels(const Competition& competition);
// The team names in table order, then the summary row.
TeamMenuLabels teamMenuLabels(const Competition& competition);

// The last row of the team menu and row 7 of the day menu.
Cp852View summaryRowLabel();

}  // namespace zk
