#pragma once
// The HTML page: one self-contained UTF-8 page with the content of the text
// report (the header, the rankings or the team sheets) as tables that a
// screen reader can follow; inline CSS for a phone, a projector and A4 paper;
// no script, nothing loaded from elsewhere. It begins with the head (with
// its style sheet, and a refresh when asked for) and the header with the
// terrain and the day names; the lists or sheets are the sections of <main>.
// Its sink must be a UTF-8 one.

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "report/report_format.h"

namespace zk::report {

// A code page 852 text as page text: UTF-8 with the PC glyphs for control
// bytes (as the UTF-8 text report shows them), and <, >, &, " and ' as
// character references.
std::string htmlText(std::string_view cp852Text);

// "Zerkam 15 kiértékelés – TERRAIN" as page text: the page's title and the
// board's heading.
std::string competitionTitle(const Competition& competition);
// "Frissítve: <time>2026. 12. 25. 14:02:37</time>".
std::string updatedLine(std::time_t madeAt);
// A UTF-8 text as a quoted CSS string that cannot end the style element.
std::string cssString(std::string_view utf8Text);
// The overall ranking's headings and a row's cells: place, team (a link to
// the team's sheet when linked), the day points of days 1..4, the frame
// game points and the total, the weights of day 3 and the frame game
// in their headings when asked for; and the note on how the total weighs them.
std::string overallHeadings(bool weights);
std::string overallCells(const RankingRow& row, bool linked);
std::string overallWeightsNote();
// The id of the team's sheet on the page: "csapat-N", N its place in the team table.
std::string teamAnchor(int team);

std::unique_ptr<ReportWriter> makeHtmlWriter();

}  // namespace zk::report
