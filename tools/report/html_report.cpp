#include "report/html_report.h"

#include <array>
#include <optional>
#include <vector>

#include "report/html_style.h"
#include "report/report_time.h"
#include "report/text_report.h"
#include "text/cp852_text.h"
#include "text/markup.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

std::string hu(Cp852View text) { return htmlText(text.bytes()); }

std::string cell(std::string_view tag, std::string_view attributes, std::string_view content) {
    std::string html = "<" + std::string(tag);
    if (!attributes.empty()) html += " " + std::string(attributes);
    return html + ">" + std::string(content) + "</" + std::string(tag) + ">";
}

std::string td(std::string_view content, std::string_view cls = {}) {
    return cell("td", cls.empty() ? std::string() : "class=\"" + std::string(cls) + "\"", content);
}
std::string number(std::string_view text) { return td(htmlText(trimSpaces(text)), "szam"); }
std::string colHead(std::string_view content, std::string_view cls = {}) {
    std::string attributes = "scope=\"col\"";
    if (!cls.empty()) attributes += " class=\"" + std::string(cls) + "\"";
    return cell("th", attributes, content);
}
std::string rowHead(std::string_view content) { return cell("th", "scope=\"row\"", content); }
std::string placeText(int place) { return std::to_string(place) + "."; }

void openTable(LineSink& out, std::string_view cls, std::string_view caption, std::string_view describedBy = {}) {
    out.encodedLine("<section class=\"lista\">");
    std::string open = "<table class=\"" + std::string(cls) + "\"";
    if (!describedBy.empty()) open += " aria-describedby=\"" + std::string(describedBy) + "\"";
    out.encodedLine(open + ">");
    out.encodedLine(cell("caption", {}, caption));
}

void headRow(LineSink& out, const std::string& cells) { out.encodedLine("<thead><tr>" + cells + "</tr></thead>"); }

void closeTable(LineSink& out) { out.encodedLine("</table>"); }

// The team's name, a link to its sheet when the sheets follow on the page.
std::string teamCell(const RankingRow& row, bool linked) {
    const std::string name = htmlText(trimSpaces(row.name));
    return rowHead(linked ? "<a href=\"#" + teamAnchor(row.team) + "\">" + name + "</a>" : name);
}

}  // namespace

std::string htmlText(std::string_view cp852Text) {
    return utf8::markupEscaped(encodeText(cp852Text, OutputEncoding::Utf8));
}

std::string competitionTitle(const Competition& competition) {
    const std::string terrain = htmlText(trimSpaces(competition.terrain.view()));
    std::string title = hu("Zerkam 15 kiértékelés"_cp852);
    if (!terrain.empty()) title += " \xE2\x80\x93 " + terrain;  // an en dash
    return title;
}

std::string updatedLine(std::time_t madeAt) {
    return hu("Frissítve:"_cp852) + " <time>" + reportTimeText(madeAt) + "</time>";
}

std::string cssString(std::string_view utf8Text) {
    std::string css = "\"";
    for (unsigned char ch : utf8Text) {
        if (ch < 0x20 || ch == 0x7F || ch == '"' || ch == '\\' || ch == '<' || ch == '>' || ch == '&') {
            static const char* digits = "0123456789abcdef";
            css += '\\';
            css += digits[ch >> 4];
            css += digits[ch & 15];
            css += ' ';
        } else {
            css += static_cast<char>(ch);
        }
    }
    return css + "\"";
}

std::string teamAnchor(int team) { return "csapat-" + std::to_string(team); }

namespace {

// The text of the page's title without markup, for the printed pages'
// heading: the character references undone.
std::string plainTitle(const Competition& competition) {
    const std::string terrain = encodeText(trimSpaces(competition.terrain.view()), OutputEncoding::Utf8);
    std::string title = encodeText("Zerkam 15 kiértékelés"_cp852.bytes(), OutputEncoding::Utf8);
    if (!terrain.empty()) title += " \xE2\x80\x93 " + terrain;
    return title;
}

void writeHtmlPageStart(LineSink& out, const Competition& competition, const PageInfo& page) {
    const std::optional<int>& refreshSeconds = page.refreshSeconds;
    out.encodedLine("<!DOCTYPE html>");
    out.encodedLine("<html lang=\"hu\">");
    out.encodedLine("<head>");
    out.encodedLine("<meta charset=\"utf-8\">");
    out.encodedLine("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    if (refreshSeconds) {
        out.encodedLine("<meta http-equiv=\"refresh\" content=\"" + std::to_string(*refreshSeconds) + "\">");
    }
    const std::string terrain = htmlText(trimSpaces(competition.terrain.view()));
    out.encodedLine(cell("title", {}, competitionTitle(competition)));
    out.encodedLine("<style>");
    std::string_view style = htmlStyleSheet();
    if (!style.empty() && style.back() == '\n') style.remove_suffix(1);
    out.encodedLine(style);
    // Every printed page names the competition and when the page was made.
    out.encodedLine("@page { @top-left { content: " + cssString(plainTitle(competition)) +
                    "; font: 9pt sans-serif; } @top-right { content: " +
                    cssString(encodeText("Frissítve: "_cp852.bytes(), OutputEncoding::Utf8) +
                              reportTimeText(page.madeAt)) +
                    "; font: 9pt sans-serif; } }");
    out.encodedLine("</style>");
    out.encodedLine("</head>");
    out.encodedLine("<body>");
    out.encodedLine("<header>");
    out.encodedLine(cell("h1", {}, hu("Zerkam 15 kiértékelés"_cp852)));
    out.encodedLine(cell("p", "class=\"frissitve\"", updatedLine(page.madeAt)));
    out.encodedLine("<dl class=\"fejlec\">");
    out.encodedLine(cell("dt", {}, hu("Terep:"_cp852)) + cell("dd", {}, terrain));
    out.encodedLine(cell("dt", {}, hu("Napok:"_cp852)));
    out.encodedLine("<dd><ul class=\"napok\">");
    for (int d = 1; d <= Days; ++d) {
        std::string line = std::to_string(d) + ".";
        const std::string name = dayName(competition, d);
        if (!name.empty()) line += " " + htmlText(name);
        out.encodedLine(cell("li", {}, line));
    }
    out.encodedLine("</ul></dd>");
    out.encodedLine("</dl>");
    out.encodedLine("</header>");
    out.encodedLine("<main>");
}

}  // namespace

std::string overallHeadings(bool weights) {
    std::string cells = colHead(hu("Hely"_cp852), "szam") + colHead(hu("Csapat"_cp852));
    for (int d = 1; d <= Days; ++d) {
        std::string heading = std::to_string(d) + hu(". nap"_cp852);
        if (d == 3 && weights) heading += " <span class=\"suly\">\xC3\x97" "1.5</span>";  // ×1.5
        cells += colHead(heading, "szam napi");
    }
    std::string frameGame = hu("Keretjáték"_cp852);
    if (weights) frameGame += " <span class=\"suly\">\xC3\x97" "0.5</span>";
    cells += colHead(frameGame, "szam napi");
    return cells + colHead(hu("Összesen"_cp852), "szam");
}

std::string overallCells(const RankingRow& row, bool linked) {
    std::string cells = td(placeText(row.place), "szam") + teamCell(row, linked);
    for (int d = 1; d <= Days; ++d) {
        cells += td(htmlText(trimSpaces(row.dayPoints[static_cast<std::size_t>(d)])), "szam napi");
    }
    cells += td(htmlText(trimSpaces(row.frameGame)), "szam napi");
    return cells + td(htmlText(trimSpaces(row.points)), "szam osszeg");
}

std::string overallWeightsNote() { return htmlText(overallWeightsText()); }

namespace {

void writeHtmlOverallRanking(LineSink& out, const std::vector<RankingRow>& rows, bool linked) {
    openTable(out, "osszesito", hu("Főösszesítő"_cp852), "sulyok");
    headRow(out, overallHeadings(false));
    out.encodedLine("<tbody>");
    for (const RankingRow& row : rows) out.encodedLine("<tr>" + overallCells(row, linked) + "</tr>");
    out.encodedLine("</tbody>");
    closeTable(out);
    out.encodedLine(cell("p", "class=\"magyarazat\" id=\"sulyok\"", overallWeightsNote()));
    out.encodedLine("</section>");
}

// How the day's list is ordered, so that 48 points above 92 are explained:
// the text report's lines as one paragraph.
std::string dayOrderRule(int day, int dayVetel) {
    std::string rule;
    for (const std::string& line : dayOrderText(day, dayVetel)) rule += (rule.empty() ? "" : " ") + htmlText(line);
    return rule;
}

void writeHtmlDayRanking(LineSink& out, int day, int dayVetel, const std::vector<RankingRow>& rows, bool linked) {
    const std::string legendId = "jel-" + std::to_string(day);
    openTable(out, "nap", std::to_string(day) + hu(". nap (összesítő)"_cp852), legendId);
    headRow(out, colHead(hu("Hely"_cp852), "szam") + colHead(hu("Csapat"_cp852)) + colHead(hu("Pont"_cp852), "szam") +
                     colHead(hu("Vétel"_cp852), "szam") + colHead(hu("Jel"_cp852), "jel"));
    // The dividing line opens a body of its own: the teams after it stand
    // apart in the markup as on the screen. Above the first team it would
    // divide nothing.
    out.encodedLine("<tbody>");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RankingRow& row = rows[k];
        if (row.separatorBefore && k > 0) out.encodedLine("</tbody>\n<tbody class=\"vonal-utan\">");
        const bool disqualified = row.mark == "×"_cp852.bytes()[0];
        out.encodedLine(std::string(disqualified ? "<tr class=\"kizarva\">" : "<tr>") +
                        td(placeText(row.place), "szam") + teamCell(row, linked) + number(row.points) +
                        td(std::to_string(row.vetel), "szam") + td(htmlText(std::string(1, row.mark)), "jel") + "</tr>");
    }
    out.encodedLine("</tbody>");
    closeTable(out);
    out.encodedLine(cell("p", "class=\"magyarazat\" id=\"" + legendId + "\"",
                         hu("Jel: × kizárva (Disco), + teljes táv, - résztáv"_cp852)));
    out.encodedLine(cell("p", "class=\"magyarazat sorrend\"", dayOrderRule(day, dayVetel)));
    out.encodedLine("</section>");
}

void writeHtmlTeamSheet(LineSink& out, const TeamSheet& sheet, bool anchored) {
    if (anchored) {
        out.encodedLine("<section class=\"lista\" id=\"" + teamAnchor(sheet.team) + "\">");
        out.encodedLine("<table class=\"csapat\">");
        out.encodedLine(cell("caption", {}, htmlText(trimSpaces(sheet.name)) + hu(" (összesítő)"_cp852)));
    } else {
        openTable(out, "csapat", htmlText(trimSpaces(sheet.name)) + hu(" (összesítő)"_cp852));
    }
    headRow(out, colHead(hu("Nap"_cp852)) + colHead(hu("Tétel"_cp852)) + colHead(hu("Hozott"_cp852), "szam") +
                     colHead(hu("Súly"_cp852), "szam") + colHead(hu("Pont"_cp852), "szam") +
                     colHead(hu("Max"_cp852), "szam"));

    // One body per day, its name heading the day's rows (and the line that
    // says the day does not count, when the team is disqualified on it);
    // the frame game stands alone, without a day.
    for (std::size_t k = 0; k < sheet.items.size(); ++k) {
        const TeamSheetItem& item = sheet.items[k];
        const bool first = k == 0 || sheet.items[k - 1].day != item.day;
        const bool last = k + 1 == sheet.items.size() || sheet.items[k + 1].day != item.day;
        const bool disqualified = item.day != 0 && sheet.disqualified[static_cast<std::size_t>(item.day)];
        std::string row = disqualified ? "<tr class=\"kizarva\">" : "<tr>";
        if (first) out.encodedLine("<tbody>");
        if (item.day == 0) {
            row += td({});
        } else if (first) {
            std::size_t count = 0;
            while (k + count < sheet.items.size() && sheet.items[k + count].day == item.day) ++count;
            if (disqualified) ++count;
            row += cell("th", "scope=\"rowgroup\" rowspan=\"" + std::to_string(count) + "\"",
                        std::to_string(item.day) + hu(". nap"_cp852));
        }
        row += rowHead(htmlText(withoutColon(item.label))) + number(item.brought) + number(item.weight) +
               number(item.weighted) + number(item.maximum) + "</tr>";
        out.encodedLine(row);
        if (last && disqualified) {
            out.encodedLine("<tr class=\"kizarva\">" + rowHead(hu("Kizárva"_cp852)) + td(htmlText(disqualifiedDayText())) +
                            td({}) + td({}) + td({}) + "</tr>");
        }
        if (last) out.encodedLine("</tbody>");
    }

    out.encodedLine("<tbody class=\"osszesen\">");
    out.encodedLine("<tr>" + td({}) + rowHead(hu("Összesen"_cp852)) + td({}) + td({}) + number(sheet.total) +
                    number("500.0") + "</tr>");
    out.encodedLine("<tr>" + td({}) + rowHead(hu("Összesen ÷ 5"_cp852)) + td({}) + td({}) + number(sheet.fifth) +
                    number("100.0") + "</tr>");
    out.encodedLine("<tr>" + td({}) + rowHead(hu("Helyezés"_cp852)) + td({}) + td({}) +
                    td(placeText(sheet.place), "szam") + td({}) + "</tr>");
    out.encodedLine("</tbody>");
    closeTable(out);
    out.encodedLine("</section>");
}

void writeHtmlPageEnd(LineSink& out) {
    out.encodedLine("</main>");
    out.encodedLine("</body>");
    out.encodedLine("</html>");
}

class HtmlWriter final : public ReportWriter {
public:
    void begin(LineSink& out, const Competition& competition, const PageInfo& page) override {
        writeHtmlPageStart(out, competition, page);
        linked_ = page.sheetsFollow;
        for (int d = 1; d <= Days; ++d) dayVetel_[static_cast<std::size_t>(d)] = competition.dayVetel[static_cast<std::size_t>(d)];
    }
    void list(LineSink& out, int list, const std::vector<RankingRow>& rows) override {
        if (list == OverallList) {
            writeHtmlOverallRanking(out, rows, linked_);
        } else {
            writeHtmlDayRanking(out, list, dayVetel_[static_cast<std::size_t>(list)], rows, linked_);
        }
    }
    void teamSheet(LineSink& out, const TeamSheet& sheet) override { writeHtmlTeamSheet(out, sheet, linked_); }
    void end(LineSink& out) override { writeHtmlPageEnd(out); }

private:
    bool linked_ = false;
    std::array<int, Days + 1> dayVetel_{};
};

}  // namespace

std::unique_ptr<ReportWriter> makeHtmlWriter() { return std::make_unique<HtmlWriter>(); }

}  // namespace zk::report
