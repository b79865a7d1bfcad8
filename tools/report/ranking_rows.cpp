#include "report/ranking_rows.h"

#include <cstddef>

#include "results/ranking_lines.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

// The screen's line as a row: the name without the team piece's ":" and
// padding, the points text as the screen writes it.
RankingRow rowOf(const Competition& competition, const RankingLine& line) {
    RankingRow row;
    row.place = line.place;
    row.team = line.team;
    row.name = competition.teams[static_cast<std::size_t>(line.team)].teamName.str();
    row.points = line.pointsPiece.bytes();
    row.mark = line.mark;
    row.separatorBefore = line.separatorBefore;
    return row;
}

}  // namespace

std::vector<RankingRow> overallRanking(Competition& competition) {
    std::vector<RankingRow> rows;
    for (const RankingLine& line : computeOverallRanking(competition)) {
        RankingRow row = rowOf(competition, line);
        const TeamRecord& team = competition.teams[static_cast<std::size_t>(line.team)];
        row.value = team.totalPoints;
        for (int d = 1; d <= Days; ++d) {
            row.dayValues[static_cast<std::size_t>(d)] = team.scores[static_cast<std::size_t>(d)].dayPoints;
            row.dayPoints[static_cast<std::size_t>(d)] = pointsText(row.dayValues[static_cast<std::size_t>(d)]);
        }
        row.frameGameValue = team.frameGamePoints;
        row.frameGame = pointsText(row.frameGameValue);
        rows.push_back(row);
    }
    return rows;
}

std::vector<RankingRow> dayRanking(Competition& competition, int day) {
    std::vector<RankingRow> rows;
    for (const RankingLine& line : computeDayRanking(competition, day)) {
        RankingRow row = rowOf(competition, line);
        const TeamRecord& team = competition.teams[static_cast<std::size_t>(line.team)];
        row.vetel = team.days[static_cast<std::size_t>(day)].vetel;
        row.value = team.scores[static_cast<std::size_t>(day)].dayPoints;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace zk::report
