// The evening of day 1: a competition with day 1 entered only, on every
// output of the report. Days 2 to 4 have nothing entered, so they are not
// run yet: their rankings say "Még nincs eredmény" and rank nobody, and the
// overall ranking has a dash in their columns, in the text, the CSV (both
// dialects), the page, the board and the served pages the phones open.
//
// Worked by hand from the scoring rules (maxima 66 time, 34 tasks; no
// Vétel rule): the best time is Alfa's 3600 s, the best tasks 17.
//   Alfa:  66 / 3600 × 3600 = 66      + 34 / 17 × 17 = 34      = 100.000
//   Béta:  66 / 4500 × 3600 = 52.8    + 34 / 17 × 10 = 20      =  72.800
//   Gamma: part of the distance, every point halved:
//          66 / 7200 × 3600 × 0.5 = 16.5 + 34 / 17 × 17 × 0.5 = 17 = 33.500
// Day 1: Alfa, Béta, then the line before the first team on part of the
// distance, Gamma. The totals are the day-1 points (no frame game).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/day_status.h"
#include "report/report_run.h"
#include "report/served_site.h"
#include "support/data_files.h"
#include "support/html_reader.h"
#include "support/sample_competitions.h"
#include "report/report_fixtures.h"

namespace zk::report {
namespace {

class DaysNotRun : public ::testing::Test {
protected:
    void SetUp() override { test::writeDataFileBytes(dir.path(), test::bytesOf(test::dayOneOnly())); }

    std::string run(std::vector<std::string> args) {
        args.push_back(dir.path());
        const ReportResult r = runReport(args, "9.9");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    test::TempDir dir;
};

const char* const kNotRunDays =
    "2. nap (összesítő)\n"
    "\n"
    "Még nincs eredmény\n"
    "\n"
    "3. nap (összesítő)\n"
    "\n"
    "Még nincs eredmény\n"
    "\n"
    "4. nap (összesítő)\n"
    "\n"
    "Még nincs eredmény\n";

TEST_F(DaysNotRun, OnlyDayOneIsRun) {
    const auto competition = test::loadFrom(dir.path());
    EXPECT_EQ(daysRun(*competition), (std::array<bool, Days + 1>{false, true, false, false, false}));
    // With every day run, every day is.
    test::TempDir all;
    test::writeDataFileBytes(all.path(), test::bytesOf(test::twelveTeams()));
    EXPECT_EQ(daysRun(*test::loadFrom(all.path())), (std::array<bool, Days + 1>{false, true, true, true, true}));
}

// What marks a day as run: any one thing entered by any one team.
TEST_F(DaysNotRun, AnyOneEntryMakesADayRun) {
    struct Case {
        const char* what;
        void (*enter)(DayEntry&);
        bool run;
    };
    const std::vector<Case> cases = {
        {"nothing", [](DayEntry&) {}, false},
        {"a start time", [](DayEntry& e) { e.startTime = "08:00:00"; }, true},
        {"a finish time", [](DayEntry& e) { e.finishTime = "10:00:00"; }, true},
        {"a running time", [](DayEntry& e) { e.runSeconds = 60; }, true},
        {"tasks", [](DayEntry& e) { e.tasksResult = 1; }, true},
        {"a test", [](DayEntry& e) { e.testResult = 1; }, true},
        {"a capture", [](DayEntry& e) { e.captureResult = 1; }, true},
        {"a Vétel value", [](DayEntry& e) { e.vetel = 2; }, true},
        {"a waiting time only", [](DayEntry& e) { e.waitTime = "00:05:00"; }, false},
        {"part of the distance only", [](DayEntry& e) { e.completed = 0; }, false},
        {"disqualified only", [](DayEntry& e) { e.disqualified = 1; }, false},
        {"a start time of 00:00:00", [](DayEntry& e) { e.startTime = "00:00:00"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Competition competition;
        competition.teamCount = 2;
        c.enter(competition.teams[2].days[3]);
        EXPECT_EQ(dayIsRun(competition, 3), c.run);
        EXPECT_FALSE(dayIsRun(competition, 2));
    }
    // Without teams no day is run.
    EXPECT_FALSE(dayIsRun(Competition{}, 1));
}

TEST_F(DaysNotRun, TextReport) {
    const std::string out = run({});
    const std::string lists = out.substr(out.find("\n\n") + 2);
    EXPECT_EQ(lists,
              "Főösszesítő\n"
              "\n"
              "Hely  Csapat                 1. nap  2. nap  3. nap  4. nap Keretjáték Összesen\n"
              "  1.  Alfa                  100.000       -       -       -      0.000  100.000\n"
              "  2.  Béta                   72.800       -       -       -      0.000   72.800\n"
              "  3.  Gamma                  33.500       -       -       -      0.000   33.500\n"
              "\n"
              "Összesen = 1. nap + 2. nap + 1.5 × 3. nap + 4. nap + 0.5 × keretjáték\n"
              "\n"
              "1. nap (összesítő)\n"
              "\n"
              "Hely  Csapat                   Pont  Vétel  Jel\n"
              "  1.  Alfa                  100.000      0  +\n"
              "  2.  Béta                   72.800      0  +\n"
              "-----------------------------------------------\n"
              "  3.  Gamma                  33.500      0  -\n"
              "\n"
              "Jel: × kizárva (Disco), + teljes táv, - résztáv\n"
              "Sorrend: a több pont.\n"
              "Résztávon a nap minden pontja a felére csökken, kizárva a napi pont 0,\n"
              "így ők hátrébb állnak. A vonal az első résztávos csapat előtt áll.\n"
              "\n" +
                  std::string(kNotRunDays));
    EXPECT_EQ(run({"--list", "3"}).substr(out.find("\n\n") + 2), "3. nap (összesítő)\n\nMég nincs eredmény\n");
}

TEST_F(DaysNotRun, CsvInBothDialects) {
    const std::string notRun = "\r\nNap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte\r\n2,,Még nincs eredmény,,,,\r\n"
                               "\r\nNap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte\r\n3,,Még nincs eredmény,,,,\r\n"
                               "\r\nNap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte\r\n4,,Még nincs eredmény,,,,\r\n";
    EXPECT_EQ(run({"--format", "csv"}),
              "Hely,Csapat,Pont\r\n"
              "1,Alfa,100.000\r\n"
              "2,Béta,72.800\r\n"
              "3,Gamma,33.500\r\n"
              "\r\n"
              "Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte\r\n"
              "1,1,Alfa,100.000,0,+,0\r\n"
              "1,2,Béta,72.800,0,+,0\r\n"
              "1,3,Gamma,33.500,0,-,1\r\n" +
                  notRun);
    const std::string excel = run({"--format", "csv", "--csv-dialect", "excel", "--list", "4"});
    EXPECT_EQ(excel, "\xEF\xBB\xBFNap;Hely;Csapat;Pont;Vétel;Jel;Vonal előtte\r\n4;;Még nincs eredmény;;;;\r\n");
}

// A table's body rows as their cells' texts.
std::vector<std::vector<std::string>> bodyRows(const test::HtmlNode& table) {
    std::vector<std::vector<std::string>> rows;
    for (const test::HtmlNode* body : table.childElements("tbody")) {
        for (const test::HtmlNode* row : body->childElements("tr")) {
            std::vector<std::string> cells;
            for (const test::HtmlNode& cell : row->children) {
                if (!cell.isText) cells.push_back(cell.textContent());
            }
            rows.push_back(cells);
        }
    }
    return rows;
}

const std::vector<std::vector<std::string>> kOverallRows = {
    {"1.", "Alfa", "100,000", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93", "0,000", "100,000"},
    {"2.", "Béta", "72,800", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93", "0,000", "72,800"},
    {"3.", "Gamma", "33,500", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93", "0,000", "33,500"},
};

// The page: the overall ranking with dashes, day 1 ranked, days 2 to 4
// each a title and the line that says so, no table; as the file has it
// and as the phones get it from the server.
TEST_F(DaysNotRun, ThePageAndThePhones) {
    ReportOptions options;
    options.dataDirectory = dir.path();
    const SiteBuild site = buildSite(options, ServedAt{"http://192.168.1.20:8080/", "", {}});
    ASSERT_TRUE(site.site) << site.failure.err;
    for (const auto& [name, page] : std::vector<std::pair<std::string, std::string>>{
             {"file", run({"--format", "html"})}, {"served", site.site->pages.at(std::string(ResultsPath)).body}}) {
        SCOPED_TRACE(name);
        const test::HtmlNode html = test::parseHtml(page);
        const auto tables = html.all("table");
        // The overall ranking and day 1, then (in the file) the three sheets.
        ASSERT_EQ(tables.size(), name == "file" ? 5u : 2u);
        EXPECT_EQ(bodyRows(*tables[0]), kOverallRows);
        EXPECT_EQ(bodyRows(*tables[1]), (std::vector<std::vector<std::string>>{{"1.", "Alfa", "100,000", "0", "+"},
                                                                               {"2.", "Béta", "72,800", "0", "+"},
                                                                               {"3.", "Gamma", "33,500", "0", "-"}}));
        int notRun = 0;
        for (const test::HtmlNode* section : html.all("section")) {
            const std::string id = section->attribute("id").value_or("");
            if (id != "nap-2" && id != "nap-3" && id != "nap-4") continue;
            ++notRun;
            EXPECT_TRUE(section->childElements("table").empty()) << id;
            ASSERT_EQ(section->childElements("h2").size(), 1u);
            EXPECT_EQ(section->childElements("h2")[0]->textContent(), id.substr(4) + ". nap (összesítő)");
            ASSERT_EQ(section->childElements("p").size(), 1u);
            EXPECT_EQ(section->childElements("p")[0]->textContent(), "Még nincs eredmény");
        }
        EXPECT_EQ(notRun, 3);
    }
}

TEST_F(DaysNotRun, TheBoard) {
    for (const std::string& page : {run({"--format", "board"}),
                                    [&] {
                                        ReportOptions options;
                                        options.dataDirectory = dir.path();
                                        return buildSite(options, std::nullopt).site->pages.at(std::string(BoardPath)).body;
                                    }()}) {
        const test::HtmlNode html = test::parseHtml(page);
        const auto tables = html.all("table");
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(bodyRows(*tables[0]), kOverallRows);
    }
}

// --decimal-point keeps the point on the page and the board; the dash of a
// day not run stays.
TEST_F(DaysNotRun, DecimalPointKeepsThePoint) {
    for (const char* format : {"html", "board"}) {
        SCOPED_TRACE(format);
        const test::HtmlNode html = test::parseHtml(run({"--format", format, "--decimal-point"}));
        const auto rows = bodyRows(*html.all("table")[0]);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1], (std::vector<std::string>{"2.", "Béta", "72.800", "\xE2\x80\x93", "\xE2\x80\x93",
                                                     "\xE2\x80\x93", "0.000", "72.800"}));
    }
    const ReportResult refused = runReport({"--decimal-point", dir.path()}, "9.9");
    EXPECT_EQ(refused.exitCode, ExitUsage);
    EXPECT_EQ(refused.err.rfind("zerkam15-report: --decimal-point is for --format html, --format board or --serve only\n", 0),
              0u);
}

}  // namespace
}  // namespace zk::report
