#include "report/board_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "report/html_report.h"
#include "report/output_encoding.h"
#include "text/cp852_text.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

// Every length is a multiple of --u, a hundredth of the window's height, or
// less in a window narrower than 16:9, so the board is the same picture at
// every size. The rows share what the header and the headings leave of the
// height (rowsHeight below), whatever the number of teams: 30 rows of
// 2.92u, their text 2.7u = 29.2 pixels on 1920 x 1080; fewer teams get
// taller rows and larger text, as large as the width lets the widest row
// be (a 20-letter name and six numbers). Nothing wraps, so no row grows;
// nothing is hidden either, so what does not fit would scroll, which the
// browser test would see.
constexpr std::string_view kBoardStyle = R"(:root { --u: min(1vh, 0.5625vw); }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
html, body { margin: 0; background: #000; color: #fff; }
body { box-sizing: border-box; height: 100vh; padding: calc(0.8 * var(--u)) calc(1.6 * var(--u)); font-family: "DejaVu Sans", Verdana, Arial, sans-serif; }
header { display: flex; justify-content: space-between; align-items: baseline; gap: calc(3 * var(--u)); margin: 0 0 calc(0.6 * var(--u)); white-space: nowrap; }
h1 { margin: 0; line-height: 1.1; font-weight: bold; }
.frissitve { margin: 0; font-size: calc(2.9 * var(--u)); line-height: 1.1; color: #ffd84d; }
table { width: 100%; border-collapse: collapse; line-height: 1.08; }
caption { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
th, td { padding: 0 0.3em; text-align: left; white-space: nowrap; }
thead th { font-size: calc(2.16 * var(--u)); line-height: 1.25; color: #ffd84d; border-bottom: 2px solid #fff; vertical-align: bottom; }
tbody th, tbody td { vertical-align: middle; }
tbody th { font-weight: bold; width: 100%; }
tbody tr:nth-child(even) { background: #1f1f1f; }
.szam { text-align: right; font-variant-numeric: tabular-nums; }
tbody td:first-child { color: #ffd84d; }
.osszeg { font-weight: bold; }
.suly { font-weight: normal; }
.magyarazat { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
.terem { margin: calc(0.6 * var(--u)) 0 0; font-size: calc(1.9 * var(--u)); line-height: 1.2; white-space: nowrap; color: #ffd84d; }
.terem code { font-family: inherit; font-weight: bold; color: #fff; }
html.vilagos, html.vilagos body { background: #fff; color: #000; }
html.vilagos .frissitve, html.vilagos thead th, html.vilagos tbody td:first-child, html.vilagos .terem { color: #0a3a8c; }
html.vilagos .terem code { color: #000; }
html.vilagos thead th { border-bottom-color: #000; }
html.vilagos tbody tr:nth-child(even) { background: #e4e4e4; }
)";

// The height the team rows share, in u: 100 less the body's padding (1.6),
// the header (5.7), the headings (2.9) and a little to spare; less the line
// under the table when the board has one (2.4).
constexpr double kRowsHeight = 88.0;
constexpr double kNoteHeight = 2.4;
// The largest text of a row, in u: with it the widest row (a 20-letter
// name, six numbers) just fits the width, beside the address's column when
// served.
constexpr double kLargestText = 4.0;
constexpr double kLargestServedText = 3.4;
// The rows' text to a row's height.
constexpr double kLineHeight = 1.08;

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The rows' height and text for teams rows.
std::string rowsStyle(int teams, bool note, bool served) {
    const double rowHeight = (kRowsHeight - (note ? kNoteHeight : 0.0)) / std::max(teams, 1);
    const double text = std::min(rowHeight / kLineHeight, served ? kLargestServedText : kLargestText);
    return "table { font-size: calc(" + decimal(text) + " * var(--u)); }\ntbody tr { height: calc(" +
           decimal(rowHeight) + " * var(--u)); }";
}

// What a served board adds: beside the ranking, a column with where the
// phones in the room open the results, its QR code above the address.
// Only in a served board, so that the file's board stays as it is.
constexpr std::string_view kServedStyle =
    "main.mellette { display: flex; align-items: flex-start; gap: calc(2 * var(--u)); }\n"
    "main.mellette table { flex: 1; width: auto; }\n"
    ".cim { flex: none; width: calc(18 * var(--u)); font-size: calc(1.9 * var(--u)); line-height: 1.2; text-align: center; color: #ffd84d; }\n"
    ".cim p { margin: 0 0 calc(0.6 * var(--u)); }\n"
    ".cim svg { display: block; width: 100%; height: auto; margin: 0 0 calc(0.6 * var(--u)); }\n"
    ".cim .url { font-size: calc(2.3 * var(--u)); font-weight: bold; color: #fff; overflow-wrap: anywhere; }\n"
    "html.vilagos .cim { color: #0a3a8c; }\n"
    "html.vilagos .cim .url { color: #000; }";

// How many characters a UTF-8 text shows: its bytes that start a character.
std::size_t shownLength(std::string_view utf8Text) {
    std::size_t count = 0;
    for (unsigned char ch : utf8Text) count += (ch & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

class BoardWriter final : public ReportWriter {
public:
    void begin(LineSink& out, const Competition& competition, const PageInfo& page) override {
        page_ = page;
        look_ = pageLook(competition, page);
        out.encodedLine("<!DOCTYPE html>");
        out.encodedLine(std::string("<html lang=\"hu\"") + (page.lightScheme ? " class=\"vilagos\"" : "") +
                        liveStateAttribute(page) + ">");
        out.encodedLine("<head>");
        out.encodedLine("<meta charset=\"utf-8\">");
        out.encodedLine("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
        if (page.refreshSeconds) out.encodedLine(refreshLines(page));
        const std::string title = competitionTitle(competition);
        out.encodedLine("<title>" + title + "</title>");
        out.encodedLine("<style>");
        std::string_view style = kBoardStyle;
        style.remove_suffix(1);
        out.encodedLine(style);
        // The name takes what the time beside it leaves, about 60 % of the
        // width: a long terrain makes its letters smaller, never the line
        // longer (about 0.6 em a letter, a little more for capitals).
        const std::size_t letters = std::max<std::size_t>(shownLength(title), 24);
        out.encodedLine("h1 { font-size: min(calc(4.6 * var(--u)), calc(95vw / " + std::to_string(letters) + ")); }");
        served_ = page.served;
        reachable_ = served_ && !served_->url.empty();
        // Served where only this machine reaches it: one line under the
        // table says how to serve the room.
        note_ = served_ && served_->url.empty() && served_->loopbackPort;
        out.encodedLine(rowsStyle(competition.teamCount, note_, reachable_));
        if (reachable_) out.encodedLine(kServedStyle);
        out.encodedLine("</style>");
        out.encodedLine("</head>");
        out.encodedLine("<body>");
        out.encodedLine("<header>");
        out.encodedLine("<h1>" + title + "</h1>");
        out.encodedLine("<p class=\"frissitve\">" + updatedLine(page.madeAt) + "</p>");
        out.encodedLine("</header>");
        out.encodedLine(reachable_ ? "<main class=\"mellette\">" : "<main>");
    }

    void list(LineSink& out, int, const std::vector<RankingRow>& rows) override {
        out.encodedLine("<table class=\"osszesito\" aria-describedby=\"sulyok\">");
        out.encodedLine("<caption>" + htmlText("Főösszesítő"_cp852.bytes()) + "</caption>");
        out.encodedLine("<thead><tr>" + overallHeadings(true, look_) + "</tr></thead>");
        out.encodedLine("<tbody>");
        for (const RankingRow& row : rows) out.encodedLine("<tr>" + overallCells(row, look_) + "</tr>");
        out.encodedLine("</tbody>");
        out.encodedLine("</table>");
        out.encodedLine("<p class=\"magyarazat\" id=\"sulyok\">" + overallWeightsNote(look_) + "</p>");
    }

    void teamSheet(LineSink&, const TeamSheet&) override {}

    void end(LineSink& out) override {
        if (note_) {
            out.encodedLine("<p class=\"terem\">" +
                            htmlText("Csak ez a gép éri el a lapot. A terem telefonjainak így induljon: "_cp852.bytes()) +
                            "<code>zerkam15-report --serve 0.0.0.0:" + std::to_string(*served_->loopbackPort) +
                            "</code></p>");
        }
        if (reachable_) {
            out.encodedLine("<aside class=\"cim\">");
            out.encodedLine("<p>" + htmlText("Az eredmények a telefonon:"_cp852.bytes()) + "</p>");
            if (!served_->qrSvg.empty()) out.encodedLine(served_->qrSvg);
            // As typed into a phone's browser: no scheme, no final slash.
            std::string shown = served_->url;
            if (shown.rfind("http://", 0) == 0) shown.erase(0, 7);
            if (!shown.empty() && shown.back() == '/') shown.pop_back();
            out.encodedLine("<p class=\"url\">" + htmlText(shown) + "</p>");
            out.encodedLine("</aside>");
        }
        out.encodedLine("</main>");
        if (page_.liveState) out.encodedLine(liveScript());
        out.encodedLine("</body>");
        out.encodedLine("</html>");
    }

private:
    PageInfo page_;
    PageLook look_;
    std::optional<ServedAt> served_;
    bool reachable_ = false;
    bool note_ = false;
};

}  // namespace

std::unique_ptr<ReportWriter> makeBoardWriter() { return std::make_unique<BoardWriter>(); }

}  // namespace zk::report
