#include "report/board_report.h"

#include <algorithm>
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
// every size. On 1920 x 1080 the rows' text is 2.7u = 29.2 pixels; 30 rows
// of 1.08 lines, the heading row and the header take about 1050 of the
// 1080 pixels. Nothing wraps, so no row grows; nothing is hidden either,
// so what does not fit would scroll, which the browser test would see.
constexpr std::string_view kBoardStyle = R"(:root { --u: min(1vh, 0.5625vw); }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
html, body { margin: 0; background: #000; color: #fff; }
body { box-sizing: border-box; height: 100vh; padding: calc(0.8 * var(--u)) calc(1.6 * var(--u)); font-family: "DejaVu Sans", Verdana, Arial, sans-serif; }
header { display: flex; justify-content: space-between; align-items: baseline; gap: calc(3 * var(--u)); margin: 0 0 calc(0.6 * var(--u)); white-space: nowrap; }
h1 { margin: 0; line-height: 1.1; font-weight: bold; }
.frissitve { margin: 0; font-size: calc(2.9 * var(--u)); line-height: 1.1; color: #ffd84d; }
table { width: 100%; border-collapse: collapse; font-size: calc(2.7 * var(--u)); line-height: 1.08; }
caption { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
th, td { padding: 0 0.3em; text-align: left; white-space: nowrap; }
thead th { font-size: 0.8em; line-height: 1.25; color: #ffd84d; border-bottom: 2px solid #fff; vertical-align: bottom; }
tbody th { font-weight: bold; width: 100%; }
tbody tr:nth-child(even) { background: #1f1f1f; }
.szam { text-align: right; font-variant-numeric: tabular-nums; }
tbody td:first-child { color: #ffd84d; }
.osszeg { font-weight: bold; }
.suly { font-weight: normal; }
.magyarazat { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }
html.vilagos, html.vilagos body { background: #fff; color: #000; }
html.vilagos .frissitve, html.vilagos thead th, html.vilagos tbody td:first-child { color: #0a3a8c; }
html.vilagos thead th { border-bottom-color: #000; }
html.vilagos tbody tr:nth-child(even) { background: #e4e4e4; }
)";

// How many characters a UTF-8 text shows: its bytes that start a character.
std::size_t shownLength(std::string_view utf8Text) {
    std::size_t count = 0;
    for (unsigned char ch : utf8Text) count += (ch & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

class BoardWriter final : public ReportWriter {
public:
    void begin(LineSink& out, const Competition& competition, const PageInfo& page) override {
        out.encodedLine("<!DOCTYPE html>");
        out.encodedLine(page.lightScheme ? "<html lang=\"hu\" class=\"vilagos\">" : "<html lang=\"hu\">");
        out.encodedLine("<head>");
        out.encodedLine("<meta charset=\"utf-8\">");
        out.encodedLine("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
        if (page.refreshSeconds) {
            out.encodedLine("<meta http-equiv=\"refresh\" content=\"" + std::to_string(*page.refreshSeconds) + "\">");
        }
        const std::string title = competitionTitle(competition);
        out.encodedLine("<title>" + title + "</title>");
        out.encodedLine("<style>");
        std::string_view style = kBoardStyle;
        style.remove_suffix(1);
        out.encodedLine(style);
        // The name takes what the time beside it leaves, about 60 % of the
        // width: a long terrain makes its letters smaller, never the line
        // longer (about 0.6 em a letter, a little more for capitals).
        const std::size_t letters = std::max<std::size_t>(shownLength(encodeText(
                                                                trimSpaces(competition.terrain.view()),
                                                                OutputEncoding::Utf8)) +
                                                                24,
                                                            1);
        out.encodedLine("h1 { font-size: min(calc(4.6 * var(--u)), calc(95vw / " + std::to_string(letters) + ")); }");
        out.encodedLine("</style>");
        out.encodedLine("</head>");
        out.encodedLine("<body>");
        out.encodedLine("<header>");
        out.encodedLine("<h1>" + title + "</h1>");
        out.encodedLine("<p class=\"frissitve\">" + updatedLine(page.madeAt) + "</p>");
        out.encodedLine("</header>");
        out.encodedLine("<main>");
    }

    void list(LineSink& out, int, const std::vector<RankingRow>& rows) override {
        out.encodedLine("<table class=\"osszesito\" aria-describedby=\"sulyok\">");
        out.encodedLine("<caption>" + htmlText("Főösszesítő"_cp852.bytes()) + "</caption>");
        out.encodedLine("<thead><tr>" + overallHeadings(true) + "</tr></thead>");
        out.encodedLine("<tbody>");
        for (const RankingRow& row : rows) out.encodedLine("<tr>" + overallCells(row, false) + "</tr>");
        out.encodedLine("</tbody>");
        out.encodedLine("</table>");
        out.encodedLine("<p class=\"magyarazat\" id=\"sulyok\">" + overallWeightsNote() + "</p>");
    }

    void teamSheet(LineSink&, const TeamSheet&) override {}

    void end(LineSink& out) override {
        out.encodedLine("</main>");
        out.encodedLine("</body>");
        out.encodedLine("</html>");
    }
};

}  // namespace

std::unique_ptr<ReportWriter> makeBoardWriter() { return std::make_unique<BoardWriter>(); }

}  // namespace zk::report
