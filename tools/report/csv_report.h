#pragma once
// The CSV report for spreadsheets (RFC 4180): a heading record, then one
// record per team; CRLF line ends; a field is quoted when it holds a comma,
// a quote or a line break, its quotes doubled. The lists follow one another
// with a blank line between them. The overall ranking: Hely, Csapat, Pont.
// A day: Nap, Hely, Csapat, Pont, Vétel, Jel, Vonal előtte (1 for the team
// the separator line stands before, else 0). Team sheets: one heading
// Csapat, Nap, Tétel, Hozott, Súly, Pont, Max, then for each team its 17
// items (a "Kizárva" record after a day the team is disqualified on), the
// total, the total divided by 5 and the place.

#include <memory>
#include <string>
#include <string_view>

#include "report/report_format.h"

namespace zk::report {

inline constexpr std::string_view CsvLineEnd = "\r\n";

// A text of the data file (a team name) as a spreadsheet must take it: one
// that it would run as a formula, starting with "=", "+", "-" or "@" and
// being neither a number nor a lone "-", gets a leading apostrophe, which
// the spreadsheet takes as "text" and does not show. Code page 852 in and out.
std::string spreadsheetText(std::string_view cp852Text);

// One field of an already encoded text, quoted where needed.
std::string csvField(std::string_view encodedText);

std::unique_ptr<ReportWriter> makeCsvWriter();

}  // namespace zk::report
