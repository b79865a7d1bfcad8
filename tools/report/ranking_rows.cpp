#include "report/ranking_rows.h"

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

char markOf(const DayEntry& entry) {
    if (entry.disqualified != 0) return DisqualifiedMark;
    return entry.completed != 0 ? CompletedMark : PartialMark;
}

}  // namespace

std::vector<RankingRow> overallRanking(Competition& competition) {
    for (int d = 1; d <= Days; ++d) computeDay(competition, d);
    computeTotals(competition);
    computeOverallPlaces(competition);

    std::vector<RankingRow> rows;
    const int n = competition.teamCount;
    for (int p = 1; p <= n; ++p) {
        for (int i = 1; i <= n; ++i) {
            const TeamRecord& team = competition.teams[i];
            if (team.overallPlace != p) continue;
            RankingRow row;
            row.place = p;
            row.team = i;
            row.name = team.teamName.str();
            row.points = pointsText(team.totalPoints);
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<RankingRow> dayRanking(Competition& competition, int day) {
    computeDay(competition, day);
    computeDayPlaces(competition, day);

    std::vector<RankingRow> rows;
    bool separatorPending = true;
    const int n = competition.teamCount;
    for (int p = 1; p <= n; ++p) {
        for (int i = 1; i <= n; ++i) {
            const TeamRecord& team = competition.teams[i];
            const DayEntry& entry = team.days[day];
            if (entry.dayPlace != p) continue;
            RankingRow row;
            row.place = p;
            row.team = i;
            row.name = team.teamName.str();
            row.points = pointsText(team.scores[day].dayPoints);
            row.vetel = entry.vetel;
            row.mark = markOf(entry);
            // The list is divided once, before the first team without full
            // completion.
            if (entry.completed == 0 && separatorPending) {
                row.separatorBefore = true;
                separatorPending = false;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace zk::report
