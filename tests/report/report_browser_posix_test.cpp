// The HTML page in a real browser: Debian's chromium, headless. At the width
// of a phone (360 pixels) the page must not scroll sideways and no table may
// reach past the window; printed, every list takes a page of its own. A
// headless window is never narrower than 500 pixels, so the page, as the
// report wrote it, is shown in a frame 360 pixels wide of a test page whose
// short script writes what the browser measured in the frame into the test
// page, which --dump-dom then hands back. Skipped when chromium is not
// installed (`sh scripts/ensure-packages.sh browser` installs it).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "report/qr_picture.h"
#include "report/report_run.h"
#include "report/served_site.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"

namespace zk::report {
namespace {

std::string inPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + program;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string findChromium() { return inPath("chromium"); }

class ReportInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        chromium = findChromium();
        if (chromium.empty()) {
            GTEST_SKIP() << "chromium is not installed (sh scripts/ensure-packages.sh browser installs it): "
                            "the page is not looked at in a browser";
        }
    }

    // A headless run on a fresh profile; the sandbox needs a user other
    // than root.
    test::ProgramRun browse(const std::string& page, std::vector<std::string> args) {
        test::TempDir profile;
        std::vector<std::string> all{"--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                                     "--disable-component-update", "--disable-sync",
                                     "--user-data-dir=" + profile.path()};
        if (::geteuid() == 0) all.push_back("--no-sandbox");
        all.insert(all.end(), args.begin(), args.end());
        all.push_back("file://" + page);
        return test::runProgramCapturing(chromium, all);
    }

    std::string pageOf(const std::vector<std::uint8_t>& competition, std::vector<std::string> args,
                       const std::string& format = "html") {
        const std::string dir = pages.path() + std::to_string(++count) + "/";
        std::filesystem::create_directory(dir);
        test::writeDataFileBytes(dir, competition);
        args.insert(args.begin(), {"--format", format});
        args.push_back(dir);
        const ReportResult r = runReport(args, "9.9");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    std::string write(const std::string& name, const std::string& html) {
        const std::string path = pages.path() + name;
        std::ofstream(path, std::ios::binary) << html;
        return path;
    }

    std::string chromium;
    test::TempDir pages;
    int count = 0;
};

// What the page looks like to the browser: the page's scroll width, the
// right edge of its widest table and the width of its window (the frame),
// in pixels.
struct Measured {
    int scrollWidth = -1;
    int tablesRight = -1;
    int windowWidth = -1;
};

// The frame's page is a file beside the test page: reading into it needs
// --allow-file-access-from-files.
std::string measuringPage(const std::string& framed) {
    return "<!DOCTYPE html>\n<html><body style=\"margin:0\">\n"
           "<iframe src=\"" + framed + "\" style=\"width:360px;height:800px;border:0\"></iframe>\n"
           "<script>\n"
           "const frame = document.querySelector('iframe');\n"
           "frame.addEventListener('load', () => {\n"
           "  const page = frame.contentDocument;\n"
           "  let right = 0;\n"
           "  for (const t of page.querySelectorAll('table')) right = Math.max(right, t.getBoundingClientRect().right);\n"
           "  const p = document.createElement('p');\n"
           "  p.id = 'measured';\n"
           "  p.textContent = page.documentElement.scrollWidth + ' ' + Math.ceil(right) + ' ' +\n"
           "                  frame.contentWindow.innerWidth;\n"
           "  document.body.appendChild(p);\n"
           "});\n"
           "</script>\n</body></html>\n";
}

Measured measuredIn(const std::string& dom) {
    Measured m;
    const std::string mark = "<p id=\"measured\">";
    const std::size_t at = dom.find(mark);
    if (at == std::string::npos) return m;
    std::istringstream(dom.substr(at + mark.size())) >> m.scrollWidth >> m.tablesRight >> m.windowWidth;
    return m;
}

std::vector<std::uint8_t> demo() {
    const std::string bytes = test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    return {bytes.begin(), bytes.end()};
}

TEST_F(ReportInBrowser, AtPhoneWidthNothingScrollsSideways) {
    const std::vector<std::uint8_t> thirty = test::bytesOf(test::thirtyTeams());
    struct Case {
        std::string name;
        std::string html;
    };
    // The 30 teams bring a 20-character name, stars and the widest numbers.
    // As the phones get them from --serve on the room's address: the
    // rankings with the address, a team's page with its way back.
    const std::string dir = pages.path() + "served-phone/";
    std::filesystem::create_directory(dir);
    test::writeDataFileBytes(dir, thirty);
    ReportOptions options;
    options.dataDirectory = dir;
    const std::string url = "http://192.168.100.200:8080/";
    const SiteBuild site = buildSite(options, ServedAt{url, qrCodeSvg(url), {}});
    ASSERT_TRUE(site.site) << site.failure.err;
    const std::vector<Case> cases = {
        {"demo", pageOf(demo(), {})},
        {"demo team sheet", pageOf(demo(), {"--team", "Üstökös"})},
        {"30 teams", pageOf(thirty, {})},
        {"30 teams team sheet", pageOf(thirty, {"--team", "Ékes"})},
        {"phone-results", site.site->pages.at(std::string(ResultsPath)).body},
        {"phone-team", site.site->pages.at(std::string(TeamPathPrefix) + "7").body},
    };
    // With ZK_BOARD_SCREENSHOTS=DIR the phone's pages are kept there as
    // pictures, 360 pixels wide.
    const char* keep = std::getenv("ZK_BOARD_SCREENSHOTS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::to_string(++count) + ".html";
        write(name, c.html);
        const std::string page = write("measuring-" + name, measuringPage(name));
        const test::ProgramRun run = browse(page, {"--allow-file-access-from-files", "--dump-dom"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Measured m = measuredIn(run.out);
        ASSERT_EQ(m.windowWidth, 360) << "the frame is not 360 pixels wide:\n" << run.out;
        EXPECT_LE(m.scrollWidth, 360);
        EXPECT_GT(m.tablesRight, 200);  // the tables are there and use the width
        EXPECT_LE(m.tablesRight, 360);
        if (keep && c.name.rfind("phone-", 0) == 0) {
            const std::string framed = write("phone-" + name,
                                             "<!DOCTYPE html>\n<html><body style=\"margin:0;background:#888\">\n"
                                             "<iframe src=\"" + name + "\" style=\"width:360px;height:1400px;border:0;"
                                             "background:#fff\"></iframe>\n</body></html>\n");
            const test::ProgramRun picture = browse(
                framed, {"--window-size=500,1400", "--screenshot=" + std::string(keep) + "/" + c.name + ".png"});
            EXPECT_EQ(picture.exitCode, 0) << picture.err;
        }
    }
}

int pdfPages(const std::string& pdf) {
    int pages = 0;
    const std::string mark = "/Type /Page";
    for (std::size_t at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1)) {
        if (pdf.compare(at, mark.size() + 1, mark + "s") != 0) ++pages;
    }
    return pages;
}

// The five lists of the demo fit a page each, and so does each of the 15
// teams' sheets that follow them: printed, the whole page takes 20 pages,
// one list takes one, and a team sheet one.
TEST_F(ReportInBrowser, PrintedEveryListTakesAPageOfItsOwn) {
    struct Case {
        std::vector<std::string> args;
        int pages;
    };
    for (const Case& c : std::vector<Case>{{{}, 20}, {{"--list", "3"}, 1}, {{"--team", "Üstökös"}, 1}}) {
        SCOPED_TRACE(c.pages);
        const std::string page = write(std::to_string(++count) + ".html", pageOf(demo(), c.args));
        const std::string pdf = pages.path() + std::to_string(count) + ".pdf";
        const test::ProgramRun run = browse(page, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string bytes = test::fileContents(pdf);
        ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_EQ(pdfPages(bytes), c.pages);
        // A4: 595 x 842 points.
        EXPECT_NE(bytes.find("/MediaBox [0 0 594.95996 841.91998]"), std::string::npos);
    }
}

// The board in a frame of the projector's size, measured by the test page
// around it: the page's scroll size, the window's size, how many team rows
// there are and how far down and right the last of them reaches, whether
// any cell's text is wider than its cell (cut), the smallest text of a
// team row in pixels, the table's width, and the colours of the text and
// the background.
struct BoardMeasured {
    int scrollWidth = -1, scrollHeight = -1, windowWidth = -1, windowHeight = -1;
    int rows = -1, rowsBottom = -1, cellsRight = -1, cutCells = -1;
    double smallestText = -1;
    int tableWidth = -1, headerBottom = -1;
    std::string color, background;
};

std::string boardMeasuringPage(const std::string& framed, int width, int height) {
    return "<!DOCTYPE html>\n<html><body style=\"margin:0\">\n"
           "<iframe src=\"" + framed + "\" style=\"width:" + std::to_string(width) + "px;height:" +
           std::to_string(height) + "px;border:0\"></iframe>\n"
           "<script>\n"
           "const frame = document.querySelector('iframe');\n"
           "frame.addEventListener('load', () => {\n"
           "  const page = frame.contentDocument, win = frame.contentWindow;\n"
           "  const rows = page.querySelectorAll('tbody tr');\n"
           "  let bottom = 0, right = 0, cut = 0, smallest = 1e9;\n"
           "  for (const row of rows) {\n"
           "    bottom = Math.max(bottom, row.getBoundingClientRect().bottom);\n"
           "    for (const c of row.children) {\n"
           "      right = Math.max(right, c.getBoundingClientRect().right);\n"
           "      if (c.scrollWidth > c.clientWidth || c.scrollHeight > c.clientHeight + 1) ++cut;\n"
           "      smallest = Math.min(smallest, parseFloat(win.getComputedStyle(c).fontSize));\n"
           "    }\n"
           "  }\n"
           "  for (const e of page.querySelectorAll('h1, .frissitve, thead th'))\n"
           "    if (e.scrollWidth > e.clientWidth) ++cut;\n"
           "  const body = win.getComputedStyle(page.body);\n"
           "  const p = document.createElement('p');\n"
           "  p.id = 'measured';\n"
           "  p.textContent = [page.documentElement.scrollWidth, page.documentElement.scrollHeight,\n"
           "    win.innerWidth, win.innerHeight, rows.length, Math.ceil(bottom), Math.ceil(right), cut,\n"
           "    smallest, Math.floor(page.querySelector('table').getBoundingClientRect().width),\n"
           "    Math.ceil(page.querySelector('header').getBoundingClientRect().bottom),\n"
           "    body.color.replace(/ /g, ''), body.backgroundColor.replace(/ /g, ''), 'end'].join(' ');\n"
           "  document.body.appendChild(p);\n"
           "});\n"
           "</script>\n</body></html>\n";
}

BoardMeasured boardMeasuredIn(const std::string& dom) {
    BoardMeasured m;
    const std::string mark = "<p id=\"measured\">";
    const std::size_t at = dom.find(mark);
    if (at == std::string::npos) return m;
    std::istringstream(dom.substr(at + mark.size())) >> m.scrollWidth >> m.scrollHeight >> m.windowWidth >>
        m.windowHeight >> m.rows >> m.rowsBottom >> m.cellsRight >> m.cutCells >> m.smallestText >> m.tableWidth >>
        m.headerBottom >> m.color >> m.background;
    return m;
}

// The width and height a PNG file says it has.
std::pair<int, int> pngSize(const std::string& png) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {-1, -1};
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

// The teams of the 30 with the longest names (20 characters among them),
// as few as asked for.
test::SampleCompetition longestNamed(std::size_t teams) {
    test::SampleCompetition sample = test::thirtyTeams();
    std::stable_sort(sample.teams.begin(), sample.teams.end(), [](const TeamRecord& a, const TeamRecord& b) {
        return a.teamName.view().size() > b.teamName.view().size();
    });
    sample.teams.resize(teams);
    return sample;
}

// The board of 1, 3 and 30 teams (a 20-character name, stars, the widest
// numbers) on a 1920 x 1080 projector and in a 1280 x 720 window, in both
// schemes: every team's row inside the window, no cell's text cut, nothing
// to scroll either way, the table across the width, the rows filling the
// height (the last one ends in the bottom tenth of the window), the rows'
// text at least 28 pixels on the projector (the board is one picture at
// every 16:9 size, so 28 x 720 / 1080 = 18.7 in the smaller window), light
// on black unless --light. A screenshot of each is taken as well; with
// ZK_BOARD_SCREENSHOTS=DIR they are kept there to be looked at.
TEST_F(ReportInBrowser, TheBoardShowsEveryTeamOnOneScreen) {
    enum class Served { No, Room, Loopback };
    struct Case {
        int width, height;
        bool light;
        double smallestText;
        int teams = 30;
        Served served = Served::No;  // as --serve serves it: the address and its QR code beside the ranking,
                                     // or on loopback the line that says how to serve the room
    };
    const char* keep = std::getenv("ZK_BOARD_SCREENSHOTS");
    for (const Case& c : std::vector<Case>{{1920, 1080, false, 28.0},
                                           {1280, 720, false, 18.6},
                                           {1920, 1080, true, 28.0},
                                           {1280, 720, true, 18.6},
                                           {1920, 1080, false, 28.0, 30, Served::Room},
                                           {1280, 720, true, 18.6, 30, Served::Room},
                                           {1920, 1080, false, 28.0, 30, Served::Loopback},
                                           {1920, 1080, false, 28.0, 3},
                                           {1280, 720, false, 18.6, 3},
                                           {1920, 1080, false, 28.0, 3, Served::Room},
                                           {1280, 720, true, 18.6, 3, Served::Loopback},
                                           {1920, 1080, false, 28.0, 1},
                                           {1280, 720, true, 18.6, 1},
                                           {1920, 1080, false, 28.0, 1, Served::Room}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string served = c.served == Served::Room ? "-served" : c.served == Served::Loopback ? "-loopback" : "";
        SCOPED_TRACE(size + (c.light ? " light " : " dark ") + std::to_string(c.teams) + " teams" + served);
        const std::vector<std::uint8_t> competition = test::bytesOf(longestNamed(static_cast<std::size_t>(c.teams)));
        std::vector<std::string> args;
        if (c.light) args.push_back("--light");
        const std::string name = std::to_string(++count) + ".html";
        std::string html;
        if (c.served != Served::No) {
            const std::string dir = pages.path() + "served" + std::to_string(count) + "/";
            std::filesystem::create_directory(dir);
            test::writeDataFileBytes(dir, competition);
            ReportOptions options;
            options.dataDirectory = dir;
            options.light = c.light;
            const std::string url = "http://192.168.100.200:8080/";
            const SiteBuild site = buildSite(options, c.served == Served::Room ? ServedAt{url, qrCodeSvg(url), {}}
                                                                                : ServedAt{{}, {}, 8080});
            ASSERT_TRUE(site.site) << site.failure.err;
            html = site.site->pages.at(std::string(BoardPath)).body;
            if (c.served == Served::Room) {
                EXPECT_NE(html.find(">192.168.100.200:8080</p>"), std::string::npos);
                EXPECT_EQ(html.find("<svg") != std::string::npos, canDrawQrCodes());
            } else {
                EXPECT_NE(html.find("<code>zerkam15-report --serve 0.0.0.0:8080</code>"), std::string::npos);
            }
        } else {
            html = pageOf(competition, args, "board");
        }
        const std::string board = write(name, html);
        const std::string page = write("measuring-" + name, boardMeasuringPage(name, c.width, c.height));
        const test::ProgramRun run = browse(page, {"--allow-file-access-from-files", "--dump-dom"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const BoardMeasured m = boardMeasuredIn(run.out);
        ASSERT_EQ(m.windowWidth, c.width) << run.out;
        ASSERT_EQ(m.windowHeight, c.height);
        EXPECT_EQ(m.rows, c.teams);
        EXPECT_LE(m.scrollWidth, c.width);
        EXPECT_LE(m.scrollHeight, c.height);
        EXPECT_LE(m.rowsBottom, c.height);
        EXPECT_GE(m.rowsBottom, c.height * 9 / 10) << "the rows leave the bottom of the window empty";
        EXPECT_LE(m.cellsRight, c.width);
        EXPECT_EQ(m.cutCells, 0);
        EXPECT_GE(m.smallestText, c.smallestText);
        // Beside the address the table takes what is left of the width.
        EXPECT_GE(m.tableWidth, c.width * (c.served == Served::Room ? 80 : 95) / 100);
        EXPECT_GT(m.headerBottom, 0);
        EXPECT_EQ(m.color, c.light ? "rgb(0,0,0)" : "rgb(255,255,255)");
        EXPECT_EQ(m.background, c.light ? "rgb(255,255,255)" : "rgb(0,0,0)");

        const std::string shot = (keep ? std::string(keep) + "/" : pages.path()) + "board-" + std::to_string(c.teams) +
                                 "-teams-" + size + (c.light ? "-light" : "-dark") + served + ".png";
        const test::ProgramRun picture =
            browse(board, {"--window-size=" + std::to_string(c.width) + "," + std::to_string(c.height),
                           "--screenshot=" + shot});
        ASSERT_EQ(picture.exitCode, 0) << picture.err;
        EXPECT_EQ(pngSize(test::fileContents(shot)), std::make_pair(c.width, c.height));
    }
}

// The served board and results page open in chromium while the data entry
// saves (a new file renamed over the old one, 12 teams becoming 30): the
// open page shows the 30 within 2 s, in the same window (a mark left on it
// is still there: no navigation, no reload), and a phone scrolled down
// stays where it was. live_page.py drives the browser; the server is the
// real program.
TEST_F(ReportInBrowser, TheServedPagesFollowASaveInPlace) {
    using namespace std::chrono_literals;
    struct Case {
        std::string path;
        int width, height, scroll;
        int rows;  // team rows after the save: the board lists the teams once, the results page five times
    };
    for (const Case& c : std::vector<Case>{{"/board", 1280, 720, 0, 30}, {"/", 500, 800, 600, 5 * 30}}) {
        SCOPED_TRACE(c.path);
        test::TempDir data;
        test::writeDataFileBytes(data.path(), test::bytesOf(test::twelveTeams()));
        test::TempDir beside;
        test::writeDataFileBytes(beside.path(), test::bytesOf(test::thirtyTeams()));
        test::RunningProgram server(test::builtProgram("zerkam15-report"), {"--serve", "127.0.0.1:0", data.path()});
        const std::regex serving("serving (http://127\\.0\\.0\\.1:[0-9]+)/");
        std::smatch match;
        std::string err;
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!std::regex_search(err = server.err(), match, serving) && std::chrono::steady_clock::now() < deadline) {
            ASSERT_FALSE(server.waitForExit(10ms)) << err;
        }
        ASSERT_TRUE(std::regex_search(err, match, serving)) << err;
        const std::string python = inPath("python3");
        ASSERT_FALSE(python.empty()) << "python3 is missing: sh scripts/ensure-packages.sh installs it";
        const test::ProgramRun run = test::runProgramCapturing(
            python, {std::string(ZK_SOURCE_DIR) + "/tests/report/live_page.py", chromium,
                        std::string(match[1]) + c.path, data.path() + "15korvex.dat", beside.path() + "15korvex.dat",
                        std::to_string(c.width), std::to_string(c.height), std::to_string(c.scroll),
                        std::to_string(c.rows)});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        int rows = -1, ms = -1, mark = -1, scroll = -1;
        std::string word;
        std::istringstream said(run.out);
        said >> word >> rows >> word >> ms >> word >> mark >> word >> scroll;
        std::cout << c.path << ": the open page followed the save in " << ms << " ms\n";
        EXPECT_EQ(rows, c.rows) << run.out << server.err();
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 2000);
        EXPECT_EQ(mark, 1) << "the page was loaded anew";
        EXPECT_EQ(scroll, c.scroll);
        server.signal(SIGTERM);
        EXPECT_EQ(server.waitForExit(20s), 0);
    }
}

}  // namespace
}  // namespace zk::report
