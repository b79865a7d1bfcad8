#pragma once
// The derived values of the teams (runTime, runSeconds, the day scores,
// dayPlace, frameGamePoints, totalPoints, overallPlace) as the viewer's
// screens leave them, so that what the data entry stores, the viewer's
// screens and the report agree.

#include "data/competition.h"

namespace zk {

// Brings a loaded competition's derived values up to date as the viewer's
// screens leave them: each day's running times from three acceptable times
// (as the day sheet's time fields take them), the frame game points (as the
// day-4 sheet computes them), every day's scores and places (as the day
// ranking brings them up to date) and the totals and overall places (as the
// overall ranking does).
void computeDerivedValues(Competition& competition);

// The same in two steps, for a caller that keeps a competition whose
// derived values are up to date and changes one team's raw results: the
// running times of the team at position team, from its own times alone;
// then everything that depends on every team (the frame game points, the
// day scores and places, the totals and the overall places).
void deriveRunTimes(Competition& competition, int team);
void computeDerivedScores(Competition& competition);

}  // namespace zk
