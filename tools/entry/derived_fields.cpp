#include "entry/derived_fields.h"

#include <array>

#include "data/loader.h"
#include "data/record_fields.h"
#include "results/derived_values.h"

namespace zk::entry {

ViewerCompetition viewerCompetition(const DataDocument& document) {
    // The loader's own making of a competition from its records, taken as
    // they are in memory: no bytes encoded and decoded again.
    std::array<const TeamRecord*, MaxTeams> teams{};
    const int count = document.teamCount();
    for (int n = 1; n <= count; ++n) teams[static_cast<std::size_t>(n - 1)] = &document.team(n);
    ViewerCompetition view;
    view.competition =
        competitionOfRecords(document.record0(), std::span<const TeamRecord* const>(teams.data(), static_cast<std::size_t>(count)));
    for (int p = 1; p <= view.competition->teamCount; ++p) {
        view.fileTeam[static_cast<std::size_t>(p)] = view.competition->fileRecord[static_cast<std::size_t>(p)];
    }
    return view;
}

EditedTeam::EditedTeam(const DataDocument& document, int fileTeam) : view_(viewerCompetition(document)) {
    computeDerivedValues(*view_.competition);
    for (int p = 1; p <= view_.competition->teamCount; ++p) {
        if (view_.fileTeam[static_cast<std::size_t>(p)] == fileTeam) position_ = p;
    }
}

Competition& EditedTeam::update(const TeamRecord& record) {
    // Every derived value of the other teams is computed again below or
    // depends on their own raw results alone, so what the last change
    // left is as good a start as the document.
    Competition& competition = *view_.competition;
    competition.teams[static_cast<std::size_t>(position_)] = record;
    deriveRunTimes(competition, position_);
    computeDerivedScores(competition);
    return competition;
}

void storeDerivedFields(DataDocument& document) {
    ViewerCompetition view = viewerCompetition(document);
    Competition& competition = *view.competition;
    computeDerivedValues(competition);
    for (int p = 1; p <= competition.teamCount; ++p) {
        copyDerivedFields(competition.teams[static_cast<std::size_t>(p)],
                          document.team(view.fileTeam[static_cast<std::size_t>(p)]));
    }
}

}  // namespace zk::entry
