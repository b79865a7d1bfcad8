#pragma once
// The plain-text report, laid out for a printer: fixed columns, points with
// three decimals as on the screens, one line per team.

// It begins with the program, the terrain and the four day names; each list
// and each team sheet follows after a blank line.

#include <memory>
#include <string>

#include "data/competition.h"
#include "report/report_format.h"

namespace zk::report {

std::unique_ptr<ReportWriter> makeTextWriter();

// The day's name as the day menu shows it after its number, without
// surrounding spaces (code page 852).
std::string dayName(const Competition& competition, int day);

}  // namespace zk::report
