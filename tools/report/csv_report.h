#pragma once
// The CSV report for spreadsheets (RFC 4180): a heading record, then one
// record per team; CRLF line ends; a field is quoted when it holds a comma,
// a quote or a line break, its quotes doubled.

#include <string>
#include <string_view>
#include <vector>

#include "report/ranking_rows.h"
#include "report/team_sheet.h"
#include "report/text_layout.h"

namespace zk::report {

inline constexpr std::string_view CsvLineEnd = "\r\n";

// A text of the data file (a team name) as a spreadsheet must take it: one
// that it would run as a formula, starting with "=", "+", "-" or "@" and
// being neither a number nor a lone "-", gets a leading apostrophe, which
// the spreadsheet takes as "text" and does not show. Code page 852 in and out.
std::string spreadsheetText(std::string_view cp852Text);

// One field of an already encoded text, quoted where needed.
std::string csvField(std::string_view encodedText);

// Hely, Csapat, Pont.
void writeCsvOverallRanking(LineSink& out, const std::vector<RankingRow>& rows);
// Nap, Hely, Csapat, Pont, Vétel, Jel, Vonal előtte (1 for the team the
// separator line stands before, else 0).
void writeCsvDayRanking(LineSink& out, int day, const std::vector<RankingRow>& rows);
// Csapat, Nap, Tétel, Hozott, Súly, Pont, Max; the ten items, then the total,
// the total divided by 5 and the place.
void writeCsvTeamSheets(LineSink& out, const std::vector<TeamSheet>& sheets);

}  // namespace zk::report
