#pragma once
// The derived fields of the teams (runTime, runSeconds, the day scores,
// dayPlace, frameGamePoints, totalPoints, overallPlace) as the viewer
// computes them, so that the stored values, the viewer's screens and the
// report agree.

#include <array>
#include <memory>

#include "data/competition.h"
#include "entry/data_document.h"

namespace zk::entry {

// The competition the viewer makes of the document: record 0's values as
// its loader takes them, the teams in its name order, not yet scored.
// fileTeam[p] is the document's number of the team at table position p.
struct ViewerCompetition {
    std::unique_ptr<Competition> competition;
    std::array<int, MaxTeams + 1> fileTeam{};
};
ViewerCompetition viewerCompetition(const DataDocument& document);

// Brings a loaded competition's derived values up to date as the viewer's
// screens leave them: each day's running times from three acceptable times
// (as the day sheet's time fields take them), the frame game points (as the
// day-4 sheet computes them), every day's scores and places (as the day
// ranking brings them up to date) and the totals and overall places (as the
// overall ranking does).
void computeDerivedValues(Competition& competition);

// The same for the document: every team's derived fields are set to the
// viewer's values; nothing else changes.
void storeDerivedFields(DataDocument& document);

}  // namespace zk::entry
