#include "report/html_report.h"

#include <array>
#include <optional>
#include <vector>

#include "report/day_status.h"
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
std::string colHead(std::string_view content, std::string_view cls = {}) {
    std::string attributes = "scope=\"col\"";
    if (!cls.empty()) attributes += " class=\"" + std::string(cls) + "\"";
    return cell("th", attributes, content);
}
std::string rowHead(std::string_view content) { return cell("th", "scope=\"row\"", content); }
std::string placeText(int place) { return std::to_string(place) + "."; }

void headRow(LineSink& out, const std::string& cells) { out.encodedLine("<thead><tr>" + cells + "</tr></thead>"); }

void closeTable(LineSink& out) { out.encodedLine("</table>"); }

// Where a team's name leads on the page, empty for nowhere.
std::string teamHref(int team, TeamLinks links) {
    switch (links) {
        case TeamLinks::None: return {};
        case TeamLinks::OnPage: return "#" + teamAnchor(team);
        case TeamLinks::ServedPages: return "/csapat/" + std::to_string(team);
    }
    return {};
}

// The team's name, a link to its sheet when the page has one for it.
std::string teamCell(const RankingRow& row, TeamLinks links) {
    const std::string name = htmlText(trimSpaces(row.name));
    const std::string href = teamHref(row.team, links);
    return rowHead(href.empty() ? name : "<a href=\"" + href + "\">" + name + "</a>");
}

// In place of the points of a day not run yet: an en dash.
constexpr std::string_view kNotRunCell = "\xE2\x80\x93";

}  // namespace

std::string htmlText(std::string_view cp852Text) {
    return utf8::markupEscaped(encodeText(cp852Text, OutputEncoding::Utf8));
}

namespace {

// The terrain as the title names it: none when left empty or as the "-" of
// a fresh record.
std::string titleTerrain(const Competition& competition) {
    const std::string terrain = trimSpaces(competition.terrain.view());
    return terrain == "-" ? std::string() : terrain;
}

}  // namespace

std::string competitionTitle(const Competition& competition) {
    const std::string terrain = htmlText(titleTerrain(competition));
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

PageLook pageLook(const Competition& competition, const PageInfo& page) {
    PageLook look;
    look.decimalComma = page.decimalComma;
    look.daysRun = daysRun(competition);
    look.teamLinks = page.teamLinks;
    return look;
}

std::string pageNumber(std::string_view text, const PageLook& look) {
    std::string shown = htmlText(trimSpaces(text));
    if (!look.decimalComma) return shown;
    const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    for (std::size_t k = 1; k + 1 < shown.size(); ++k) {
        if (shown[k] == '.' && digit(shown[k - 1]) && digit(shown[k + 1])) shown[k] = ',';
    }
    return shown;
}

std::string refreshLines(const PageInfo& page) {
    if (!page.refreshSeconds) return {};
    const std::string meta = "<meta http-equiv=\"refresh\" content=\"" + std::to_string(*page.refreshSeconds) + "\">";
    return page.liveState ? "<noscript>" + meta + "</noscript>" : meta;
}

std::string liveStateAttribute(const PageInfo& page) {
    return page.liveState ? " data-allapot=\"" + utf8::markupEscaped(*page.liveState) + "\"" : std::string();
}

// The page asks for the state; while it is the one the page was made with
// the answer is a 304 of a few bytes. A new state brings the page itself,
// whose style and body replace the old ones in place: the window keeps
// its scroll position, and the script, which stays, goes on asking. A
// failed request is asked again at the next turn.
std::string liveScript() {
    return "<script>\n"
           "(function () {\n"
           "  var state = document.documentElement.getAttribute('data-allapot'), busy = false;\n"
           "  function follow() {\n"
           "    if (busy) return;\n"
           "    busy = true;\n"
           "    fetch('" + std::string(LiveStatePath) + "', {cache: 'no-cache'}).then(function (answer) {\n"
           "      return answer.ok ? answer.text() : state;\n"
           "    }).then(function (now) {\n"
           "      if (now === state) return;\n"
           "      return fetch(location.pathname, {cache: 'no-cache'}).then(function (answer) {\n"
           "        if (!answer.ok) throw new Error(answer.status);\n"
           "        return answer.text();\n"
           "      }).then(function (html) {\n"
           "        var made = new DOMParser().parseFromString(html, 'text/html');\n"
           "        var style = document.querySelector('head style'), newStyle = made.querySelector('head style');\n"
           "        if ([style, newStyle].indexOf(null) === -1) style.textContent = newStyle.textContent;\n"
           "        document.title = made.title;\n"
           "        document.body.innerHTML = made.body.innerHTML;\n"
           "        state = made.documentElement.getAttribute('data-allapot') || now;\n"
           "      });\n"
           "    }).catch(function () {}).then(function () { busy = false; });\n"
           "  }\n"
           "  setInterval(follow, 500);\n"
           "})();\n"
           "</script>";
}

namespace {

// The text of the page's title without markup, for the printed pages'
// heading: the character references undone.
std::string plainTitle(const Competition& competition) {
    const std::string terrain = encodeText(titleTerrain(competition), OutputEncoding::Utf8);
    std::string title = encodeText("Zerkam 15 kiértékelés"_cp852.bytes(), OutputEncoding::Utf8);
    if (!terrain.empty()) title += " \xE2\x80\x93 " + terrain;
    return title;
}

// Where the phones in the room open the served pages: the address as it is
// typed (no scheme, no final slash) and its QR code; nothing when the page
// is not served where phones reach it.
void writeServedAddress(LineSink& out, const PageInfo& page) {
    if (!page.served || page.served->url.empty()) return;
    std::string shown = page.served->url;
    if (shown.rfind("http://", 0) == 0) shown.erase(0, 7);
    if (!shown.empty() && shown.back() == '/') shown.pop_back();
    out.encodedLine("<aside class=\"cim\">");
    if (!page.served->qrSvg.empty()) out.encodedLine(page.served->qrSvg);
    out.encodedLine(cell("p", {}, hu("Az eredmények a telefonon:"_cp852) + " " +
                                      cell("span", "class=\"url\"", htmlText(shown))));
    out.encodedLine("</aside>");
}

// The short table of contents a phone opens with: the overall ranking, the
// days, the teams.
void writeContents(LineSink& out, bool teams) {
    out.encodedLine("<nav class=\"tartalom\" id=\"tartalom\" aria-label=\"" + hu("Tartalom"_cp852) + "\"><ul>");
    std::string items = cell("li", {}, "<a href=\"#osszesito\">" + hu("Főösszesítő"_cp852) + "</a>");
    for (int d = 1; d <= Days; ++d) {
        items += cell("li", {}, "<a href=\"#nap-" + std::to_string(d) + "\">" + std::to_string(d) + hu(". nap"_cp852) + "</a>");
    }
    if (teams) items += cell("li", {}, "<a href=\"#csapatok\">" + hu("Csapatok"_cp852) + "</a>");
    out.encodedLine(items);
    out.encodedLine("</ul></nav>");
}

void writeHtmlPageStart(LineSink& out, const Competition& competition, const PageInfo& page, bool contents) {
    out.encodedLine("<!DOCTYPE html>");
    out.encodedLine("<html lang=\"hu\"" + liveStateAttribute(page) + ">");
    out.encodedLine("<head>");
    out.encodedLine("<meta charset=\"utf-8\">");
    out.encodedLine("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    if (page.refreshSeconds) out.encodedLine(refreshLines(page));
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
    if (!page.backLink.empty()) {
        out.encodedLine(cell("p", "class=\"vissza\"",
                             "<a href=\"" + utf8::markupEscaped(page.backLink) + "\">\xE2\x86\x90 " +
                                 hu("Vissza az eredményekhez"_cp852) + "</a>"));  // a left arrow
    }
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
    writeServedAddress(out, page);
    if (contents) writeContents(out, competition.teamCount > 0);
    out.encodedLine("<main>");
}

}  // namespace

std::string overallHeadings(bool weights, const PageLook& look) {
    std::string cells = colHead(hu("Hely"_cp852), "szam") + colHead(hu("Csapat"_cp852));
    for (int d = 1; d <= Days; ++d) {
        std::string heading = std::to_string(d) + hu(". nap"_cp852);
        if (d == 3 && weights) heading += " <span class=\"suly\">\xC3\x97" + pageNumber("1.5", look) + "</span>";  // ×1.5
        cells += colHead(heading, "szam napi");
    }
    std::string frameGame = hu("Keretjáték"_cp852);
    if (weights) frameGame += " <span class=\"suly\">\xC3\x97" + pageNumber("0.5", look) + "</span>";
    cells += colHead(frameGame, "szam napi");
    return cells + colHead(hu("Összesen"_cp852), "szam");
}

std::string overallCells(const RankingRow& row, const PageLook& look) {
    std::string cells = td(placeText(row.place), "szam") + teamCell(row, look.teamLinks);
    for (int d = 1; d <= Days; ++d) {
        const auto day = static_cast<std::size_t>(d);
        cells += td(look.daysRun[day] ? pageNumber(row.dayPoints[day], look) : std::string(kNotRunCell), "szam napi");
    }
    cells += td(pageNumber(row.frameGame, look), "szam napi");
    return cells + td(pageNumber(row.points, look), "szam osszeg");
}

std::string overallWeightsNote(const PageLook& look) { return pageNumber(overallWeightsText(), look); }

namespace {

void writeHtmlOverallRanking(LineSink& out, const std::vector<RankingRow>& rows, const PageLook& look) {
    out.encodedLine("<section class=\"lista\" id=\"osszesito\">");
    out.encodedLine("<table class=\"osszesito\" aria-describedby=\"sulyok\">");
    out.encodedLine(cell("caption", {}, hu("Főösszesítő"_cp852)));
    headRow(out, overallHeadings(false, look));
    out.encodedLine("<tbody>");
    for (const RankingRow& row : rows) out.encodedLine("<tr>" + overallCells(row, look) + "</tr>");
    out.encodedLine("</tbody>");
    closeTable(out);
    out.encodedLine(cell("p", "class=\"magyarazat\" id=\"sulyok\"", overallWeightsNote(look)));
    out.encodedLine("</section>");
}

// How the day's list is ordered, so that 48 points above 92 are explained:
// the text report's lines as one paragraph.
std::string dayOrderRule(int day, int dayVetel) {
    std::string rule;
    for (const std::string& line : dayOrderText(day, dayVetel)) rule += (rule.empty() ? "" : " ") + htmlText(line);
    return rule;
}

// A day not run yet: its title and that it has no results, nobody ranked.
void writeHtmlDayNotRun(LineSink& out, int day) {
    out.encodedLine("<section class=\"lista\" id=\"nap-" + std::to_string(day) + "\">");
    out.encodedLine(cell("h2", "class=\"cimsor\"", std::to_string(day) + hu(". nap (összesítő)"_cp852)));
    out.encodedLine(cell("p", "class=\"nincs\"", htmlText(notRunDayText())));
    out.encodedLine("</section>");
}

void writeHtmlDayRanking(LineSink& out, int day, int dayVetel, const std::vector<RankingRow>& rows,
                         const PageLook& look) {
    if (!look.daysRun[static_cast<std::size_t>(day)]) {
        writeHtmlDayNotRun(out, day);
        return;
    }
    const std::string legendId = "jel-" + std::to_string(day);
    out.encodedLine("<section class=\"lista\" id=\"nap-" + std::to_string(day) + "\">");
    out.encodedLine("<table class=\"nap\" aria-describedby=\"" + legendId + "\">");
    out.encodedLine(cell("caption", {}, std::to_string(day) + hu(". nap (összesítő)"_cp852)));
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
                        td(placeText(row.place), "szam") + teamCell(row, look.teamLinks) +
                        td(pageNumber(row.points, look), "szam") + td(std::to_string(row.vetel), "szam") +
                        td(htmlText(std::string(1, row.mark)), "jel") + "</tr>");
    }
    out.encodedLine("</tbody>");
    closeTable(out);
    out.encodedLine(cell("p", "class=\"magyarazat\" id=\"" + legendId + "\"",
                         hu("Jel: × kizárva (Disco), + teljes táv, - résztáv"_cp852)));
    out.encodedLine(cell("p", "class=\"magyarazat sorrend\"", dayOrderRule(day, dayVetel)));
    out.encodedLine("</section>");
}

// The teams in name order, each a link to its sheet: where the table of
// contents' "Csapatok" leads.
void writeHtmlTeamList(LineSink& out, const std::vector<std::pair<int, std::string>>& teams, TeamLinks links) {
    out.encodedLine("<section class=\"lista\" id=\"csapatok\">");
    out.encodedLine(cell("h2", "class=\"cimsor\"", hu("Csapatok"_cp852)));
    out.encodedLine("<ul class=\"csapatok\">");
    for (const auto& [team, name] : teams) {
        out.encodedLine(cell("li", {}, "<a href=\"" + teamHref(team, links) + "\">" + htmlText(trimSpaces(name)) + "</a>"));
    }
    out.encodedLine("</ul>");
    out.encodedLine("</section>");
}

void writeHtmlTeamSheet(LineSink& out, const TeamSheet& sheet, bool anchored, const PageLook& look) {
    if (anchored) {
        out.encodedLine("<section class=\"lista\" id=\"" + teamAnchor(sheet.team) + "\">");
    } else {
        out.encodedLine("<section class=\"lista\">");
    }
    out.encodedLine("<table class=\"csapat\">");
    out.encodedLine(cell("caption", {}, htmlText(trimSpaces(sheet.name)) + hu(" (összesítő)"_cp852)));
    headRow(out, colHead(hu("Nap"_cp852)) + colHead(hu("Tétel"_cp852)) + colHead(hu("Hozott"_cp852), "szam") +
                     colHead(hu("Súly"_cp852), "szam") + colHead(hu("Pont"_cp852), "szam") +
                     colHead(hu("Max"_cp852), "szam"));
    const auto number = [&look](std::string_view text) { return td(pageNumber(text, look), "szam"); };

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

    // The totals' labels take the day's column too, which they leave
    // empty: "Összesen ÷ 5" is one label, never broken over two lines, and
    // on a phone it does not widen the items' column.
    const auto totalHead = [](Cp852View label) {
        return cell("th", "scope=\"row\" colspan=\"2\" class=\"egyben\"", hu(label));
    };
    out.encodedLine("<tbody class=\"osszesen\">");
    out.encodedLine("<tr>" + totalHead("Összesen"_cp852) + td({}) + td({}) + number(sheet.total) + number("500.0") +
                    "</tr>");
    out.encodedLine("<tr>" + totalHead("Összesen ÷ 5"_cp852) + td({}) + td({}) + number(sheet.fifth) +
                    number("100.0") + "</tr>");
    out.encodedLine("<tr>" + totalHead("Helyezés"_cp852) + td({}) + td({}) + td(placeText(sheet.place), "szam") +
                    td({}) + "</tr>");
    out.encodedLine("</tbody>");
    closeTable(out);
    // On a long page each sheet leads back to the top.
    if (anchored) {
        out.encodedLine(cell("p", "class=\"vissza\"",
                             "<a href=\"#tartalom\">\xE2\x86\x91 " + hu("Vissza a tartalomhoz"_cp852) + "</a>"));  // an up arrow
    }
    out.encodedLine("</section>");
}

void writeHtmlPageEnd(LineSink& out, const PageInfo& page) {
    out.encodedLine("</main>");
    if (page.liveState) out.encodedLine(liveScript());
    out.encodedLine("</body>");
    out.encodedLine("</html>");
}

class HtmlWriter final : public ReportWriter {
public:
    void begin(LineSink& out, const Competition& competition, const PageInfo& page) override {
        page_ = page;
        look_ = pageLook(competition, page);
        // A page of every list opens with its contents.
        contents_ = page.teamLinks != TeamLinks::None;
        writeHtmlPageStart(out, competition, page, contents_);
        for (int d = 1; d <= Days; ++d) dayVetel_[static_cast<std::size_t>(d)] = competition.dayVetel[static_cast<std::size_t>(d)];
        for (int team = 1; team <= competition.teamCount; ++team) {
            teams_.emplace_back(team, competition.teams[static_cast<std::size_t>(team)].teamName.str());
        }
    }
    void list(LineSink& out, int list, const std::vector<RankingRow>& rows) override {
        if (list == OverallList) {
            writeHtmlOverallRanking(out, rows, look_);
        } else {
            writeHtmlDayRanking(out, list, dayVetel_[static_cast<std::size_t>(list)], rows, look_);
        }
    }
    void teamSheet(LineSink& out, const TeamSheet& sheet) override {
        writeTeamList(out);
        writeHtmlTeamSheet(out, sheet, look_.teamLinks == TeamLinks::OnPage, look_);
    }
    void end(LineSink& out) override {
        writeTeamList(out);
        writeHtmlPageEnd(out, page_);
    }

private:
    // Once, after the lists, where the contents lead to the teams.
    void writeTeamList(LineSink& out) {
        if (!contents_ || teamsWritten_ || teams_.empty()) return;
        teamsWritten_ = true;
        writeHtmlTeamList(out, teams_, look_.teamLinks);
    }

    PageInfo page_;
    PageLook look_;
    bool contents_ = false;
    bool teamsWritten_ = false;
    std::array<int, Days + 1> dayVetel_{};
    std::vector<std::pair<int, std::string>> teams_;
};

}  // namespace

std::unique_ptr<ReportWriter> makeHtmlWriter() { return std::make_unique<HtmlWriter>(); }

}  // namespace zk::report
