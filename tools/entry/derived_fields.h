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
// its loader takes them, the teams in its name order, not yet scored,
// made of the document's records in memory. fileTeam[p] is the document's
// number of the team at table position p (the loader's fileRecord).
struct ViewerCompetition {
    std::unique_ptr<Competition> competition;
    std::array<int, MaxTeams + 1> fileTeam{};
};
ViewerCompetition viewerCompetition(const DataDocument& document);

// The competition as a save would leave it while one team's raw results
// are edited (the day form), brought up to date in memory at each change:
// made of the document once, its derived values computed; then at each
// change the team's record with the edited values goes in, its running
// times are derived again, and everything that depends on every team (the
// frame game points, the day scores and places, the totals and places) is
// computed again. The same values as the document with the edited record,
// encoded, loaded and computed whole. The edits may not change the team's
// name: its position stays.
class EditedTeam {
public:
    EditedTeam(const DataDocument& document, int fileTeam);

    // The team's position in the competition.
    int position() const { return position_; }
    // The competition with record as the team's, up to date.
    Competition& update(const TeamRecord& record);
    const Competition& competition() const { return *view_.competition; }

private:
    ViewerCompetition view_;
    int position_ = 1;
};

// Every team's derived fields of the document set to the viewer's values
// (computeDerivedValues of the results layer on the viewer's competition);
// nothing else changes.
void storeDerivedFields(DataDocument& document);

}  // namespace zk::entry
