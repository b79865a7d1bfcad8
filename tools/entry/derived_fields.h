#pragma once
// The derived fields of the teams (runTime, runSeconds, the day scores,
// dayPlace, frameGamePoints, totalPoints, overallPlace) as the viewer
// computes them, so that the stored values, the viewer's screens and the
// report agree.

#include <array>
#include <memory>

#include "data/competition.h"
#include "entry/data_document.h"
#include "results/derived_values.h"

namespace zk::entry {

// The competition the viewer makes of the document: record 0's values as
// its loader takes them, the teams in its name order, not yet scored.
// fileTeam[p] is the document's number of the team at table position p.
struct ViewerCompetition {
    std::unique_ptr<Competition> competition;
    std::array<int, MaxTeams + 1> fileTeam{};
};
ViewerCompetition viewerCompetition(const DataDocument& document);

// Every team's derived fields of the document set to the viewer's values
// (computeDerivedValues of the results layer on the viewer's competition);
// nothing else changes.
void storeDerivedFields(DataDocument& document);

}  // namespace zk::entry
