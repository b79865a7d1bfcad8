#pragma once
// The plain-text report, laid out for a printer: fixed columns, points with
// three decimals as on the screens, one line per team.

#include <vector>

#include "data/competition.h"
#include "report/ranking_rows.h"
#include "report/team_sheet.h"
#include "report/text_layout.h"

namespace zk::report {

// The program, the terrain and the four day names.
void writeTextHeader(LineSink& out, const Competition& competition);
void writeTextOverallRanking(LineSink& out, const std::vector<RankingRow>& rows);
void writeTextDayRanking(LineSink& out, int day, const std::vector<RankingRow>& rows);
void writeTextTeamSheet(LineSink& out, const TeamSheet& sheet);

// The day's name as the day menu shows it after its number, without
// surrounding spaces (code page 852).
std::string dayName(const Competition& competition, int day);

}  // namespace zk::report
