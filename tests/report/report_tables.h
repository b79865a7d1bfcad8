#pragma once
// The report's lists and team sheets read back into cells, from the UTF-8
// text report by its fixed columns and from the HTML page by its table
// cells, so that a test can hold the two side by side.

#include <string>
#include <string_view>
#include <vector>

#include "support/html_reader.h"

namespace zk::test {

struct ReportTable {
    std::string title;                              // the text's title line, the page's <caption>
    std::vector<std::string> heading;               // column headings
    std::vector<std::vector<std::string>> rows;     // cells, trimmed
    std::vector<bool> lineBefore;                   // per row: the dividing line stands just before it
    std::string legend;                             // the line under a day ranking, empty elsewhere
    // A day not run yet has no heading and no rows; its legend is the
    // line that says so ("Még nincs eredmény").
};

struct ReportHeader {
    std::string terrain;
    std::vector<std::string> days;  // "1. name" as the text prints them
};

struct ReportPage {
    ReportHeader header;
    std::vector<ReportTable> tables;
};

// The text report's header and its ranking tables (place, team, points;
// on a day also Vétel and mark), or its team sheets (day, item, brought,
// weight, weighted, maximum; then "Összesen", "Összesen ÷ 5" and
// "Helyezés" rows as the page has them).
ReportPage readTextReport(std::string_view text);
// The same from the parsed page.
ReportPage readHtmlReport(const HtmlNode& html);

}  // namespace zk::test
