#include "entry/derived_fields.h"

#include <cstring>
#include <vector>

#include "data/loader.h"
#include "data/record_layout.h"
#include "results/derived_values.h"

namespace zk::entry {
namespace {

void copyDerived(const TeamRecord& from, TeamRecord& to) {
    for (int d = 1; d <= Days; ++d) {
        to.days[d].runTime = from.days[d].runTime;
        to.days[d].runSeconds = from.days[d].runSeconds;
        to.days[d].dayPlace = from.days[d].dayPlace;
        to.scores[d] = from.scores[d];
    }
    to.frameGamePoints = from.frameGamePoints;
    to.totalPoints = from.totalPoints;
    to.overallPlace = from.overallPlace;
}

}  // namespace

ViewerCompetition viewerCompetition(const DataDocument& document) {
    // The loader sorts the records; each one carries its number in the
    // file through the sort in its overall place byte, which the loader
    // does not read, and gets its own back afterwards.
    const int teams = document.teamCount();
    std::vector<std::uint8_t> bytes(RecordSize * static_cast<std::size_t>(teams + 1));
    encodeRecord(document.record0(), bytes.data());
    for (int n = 1; n <= teams; ++n) {
        std::uint8_t* record = bytes.data() + RecordSize * static_cast<std::size_t>(n);
        encodeRecord(document.team(n), record);
        record[layout::OverallPlaceAt] = static_cast<std::uint8_t>(n);
    }
    ViewerCompetition view;
    view.competition = loadCompetitionFromBytes(bytes.data(), bytes.size()).takeCompetition();
    for (int p = 1; p <= view.competition->teamCount; ++p) {
        TeamRecord& team = view.competition->teams[static_cast<std::size_t>(p)];
        view.fileTeam[static_cast<std::size_t>(p)] = team.overallPlace;
        team.overallPlace = document.team(team.overallPlace).overallPlace;
    }
    return view;
}

void storeDerivedFields(DataDocument& document) {
    ViewerCompetition view = viewerCompetition(document);
    Competition& competition = *view.competition;
    computeDerivedValues(competition);
    for (int p = 1; p <= competition.teamCount; ++p) {
        copyDerived(competition.teams[static_cast<std::size_t>(p)], document.team(view.fileTeam[static_cast<std::size_t>(p)]));
    }
}

}  // namespace zk::entry
