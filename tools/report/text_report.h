#pragma once
// The plain-text report, laid out for a printer: fixed columns, points with
// three decimals as on the screens, one line per team.

// It begins with the program, the terrain and the four day names; each list
// and each team sheet follows after a blank line.

#include <memory>
#include <string>
#include <vector>

#include "data/competition.h"
#include "report/report_format.h"

namespace zk::report {

std::unique_ptr<ReportWriter> makeTextWriter();

// The ranking of a day not run yet (day_status.h), in place of its teams
// (code page 852).
std::string notRunDayText();
// The overall ranking's cell of such a day in the text report: "-", as
// code page 852 has no en dash (code page 852).
std::string notRunDayCell();

// On a team sheet, beside "Kizárva:" under a day the team is disqualified
// on (code page 852).
std::string disqualifiedDayText();
// Under the overall ranking: how the total weighs its columns (code page 852).
std::string overallWeightsText();
// Under a day ranking: the order of its teams, the Vétel rule of the day
// (dayVetel, 0 for none) first (code page 852).
// Its lines, each narrower than 80 columns.
std::vector<std::string> dayOrderText(int day, int dayVetel);

// The day's name as the day menu shows it after its number, without
// surrounding spaces (code page 852).
std::string dayName(const Competition& competition, int day);

}  // namespace zk::report
