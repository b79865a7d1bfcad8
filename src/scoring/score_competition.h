#pragma once
// The scoring of a whole competition as it stands after loading: every day,
// then the totals.

#include "data/competition.h"

namespace zk {

// computeDay for days 1 to 4, then computeTotals. Places are left to the
// screens that show them.
void scoreCompetition(Competition& competition);

}  // namespace zk
