#pragma once
// The HTML page: one self-contained UTF-8 page with the content of the text
// report (the header, the rankings or the team sheets) as tables that a
// screen reader can follow; inline CSS for a phone, a projector and A4 paper;
// nothing loaded from elsewhere, and no script but in a served page, whose
// short script follows the data in place (liveScript). It begins with the
// head (with its style sheet, and a refresh when asked for) and the header
// with the terrain and the day names; a page of every list then has its
// table of contents; the lists or sheets are the sections of <main>. Its
// sink must be a UTF-8 one.

#include <array>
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
// How a page writes what it shows: with a decimal comma unless
// --decimal-point, the days not run yet (day_status.h) without points, the
// team names leading where the page's sheets are.
struct PageLook {
    bool decimalComma = true;
    std::array<bool, Days + 1> daysRun{};
    TeamLinks teamLinks = TeamLinks::None;
};
PageLook pageLook(const Competition& competition, const PageInfo& page);

// A number text (points, a weight, a maximum) as the page writes it: without
// the blanks around it, and with a decimal comma for the point between two
// digits when the look asks for one ("88.034" as "88,034"; "1. nap" stays).
std::string pageNumber(std::string_view text, const PageLook& look);

// The overall ranking's headings and a row's cells: place, team (a link to
// the team's sheet when the look links them), the day points of days 1..4
// ("–" for a day not run yet), the frame game points and the total, the
// weights of day 3 and the frame game in their headings when asked for; and
// the note on how the total weighs them.
std::string overallHeadings(bool weights, const PageLook& look);
std::string overallCells(const RankingRow& row, const PageLook& look);
std::string overallWeightsNote(const PageLook& look);
// The id of the team's sheet on the page: "csapat-N", N its place in the team table.
std::string teamAnchor(int team);

// The head's refresh of a page that refreshes, and the script of a served
// page that follows the data in place instead: it asks for LiveStatePath
// twice a second (a conditional request, answered 304 while nothing
// changed) and, when the state is new, loads the page again behind the
// scenes and puts its body and style in place of the old, so that the
// reader keeps the place on the page. Without a script (or from a file)
// the timed refresh stays.
inline constexpr std::string_view LiveStatePath = "/allapot";
std::string refreshLines(const PageInfo& page);
std::string liveScript();
// The attributes of the <html> element of a live page: its state.
std::string liveStateAttribute(const PageInfo& page);

std::unique_ptr<ReportWriter> makeHtmlWriter();

}  // namespace zk::report
