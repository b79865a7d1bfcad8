#pragma once
// The HTML page: one self-contained UTF-8 page with the content of the text
// report (the header, the rankings or the team sheets) as tables that a
// screen reader can follow; inline CSS for a phone, a projector and A4 paper;
// no script, nothing loaded from elsewhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "report/ranking_rows.h"
#include "report/team_sheet.h"
#include "report/text_layout.h"

namespace zk::report {

// A code page 852 text as page text: UTF-8 with the PC glyphs for control
// bytes (as the UTF-8 text report shows them), and <, >, &, " and ' as
// character references.
std::string htmlText(std::string_view cp852Text);

// The document up to the opening of <main>: the head with the style sheet
// (and a refresh every refreshSeconds when given), then the header with the
// terrain and the day names. out must be a UTF-8 sink.
void writeHtmlPageStart(LineSink& out, const Competition& competition, std::optional<int> refreshSeconds);
void writeHtmlOverallRanking(LineSink& out, const std::vector<RankingRow>& rows);
void writeHtmlDayRanking(LineSink& out, int day, const std::vector<RankingRow>& rows);
void writeHtmlTeamSheet(LineSink& out, const TeamSheet& sheet);
void writeHtmlPageEnd(LineSink& out);

}  // namespace zk::report
