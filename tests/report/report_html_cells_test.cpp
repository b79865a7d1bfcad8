// The HTML page holds what the text report prints: both are read back, the
// text by its fixed columns and the page by a strict reader, and every
// header line and table cell is held side by side, for the demo competition,
// the sample competitions and one of awkward names; also the team sheets of
// every team.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "support/data_files.h"
#include "support/html_reader.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "text/cp852.h"
#include "report/report_fixtures.h"
#include "report/report_tables.h"

namespace zk::report {
namespace {

using test::ReportPage;
using test::ReportTable;

struct Corpus {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Names a page must escape and a shared first place: the first two teams
// score the same; Dél is disqualified, Béta completes part of the distance.
std::vector<std::uint8_t> awkwardCompetition() {
    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.persons[1] = cp852::fromUtf8("Kő & 'Fa' <nap>");
    record0.persons[5] = cp852::fromUtf8("<Mátra & \"Bükk\">");
    TeamRecord controls = test::teamWithDay("", 1, {.tasks = 17});
    controls.teamName = std::string("A\0\x01\x07\x1B[31m\x7F", 10);
    return test::dataFileBytes(record0, {test::teamWithDay("A<b>&\"c\"'d'", 1, {.tasks = 17}), controls,
                                         test::teamWithDay("Dél", 1, {.tasks = 17, .disqualified = true}),
                                         test::teamWithDay("Béta", 1, {.tasks = 9, .completed = false})});
}

std::vector<Corpus> corpus() {
    std::vector<Corpus> all;
    const std::string demo = test::fileContents(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    all.push_back({"demo", {demo.begin(), demo.end()}});
    for (const test::SampleCompetition& sample : test::allSampleCompetitions()) {
        all.push_back({sample.name, test::bytesOf(sample)});
    }
    all.push_back({"awkward names", awkwardCompetition()});
    return all;
}

void expectSameTable(const ReportTable& text, const ReportTable& html) {
    SCOPED_TRACE(text.title);
    EXPECT_EQ(html.title, text.title);
    EXPECT_EQ(html.heading, text.heading);
    ASSERT_EQ(html.rows.size(), text.rows.size());
    for (std::size_t k = 0; k < text.rows.size(); ++k) {
        EXPECT_EQ(html.rows[k], text.rows[k]) << "row " << k;
        EXPECT_EQ(html.lineBefore[k], text.lineBefore[k]) << "the dividing line before row " << k;
    }
    EXPECT_EQ(html.legend, text.legend);
}

// The page of every list goes on with the sheets of every team in table
// order, which the text report prints one name at a time: those of
// sheetTexts are added to the text's tables.
void expectSamePage(const std::string& text, const std::string& html, const std::vector<std::string>& sheetTexts = {}) {
    ReportPage fromText = test::readTextReport(text);
    for (const std::string& sheet : sheetTexts) {
        for (const ReportTable& table : test::readTextReport(sheet).tables) fromText.tables.push_back(table);
    }
    const ReportPage fromHtml = test::readHtmlReport(test::parseHtml(html));
    EXPECT_EQ(fromHtml.header.terrain, fromText.header.terrain);
    EXPECT_EQ(fromHtml.header.days, fromText.header.days);
    ASSERT_EQ(fromHtml.tables.size(), fromText.tables.size());
    for (std::size_t t = 0; t < fromText.tables.size(); ++t) expectSameTable(fromText.tables[t], fromHtml.tables[t]);
}

// What the corpus must hold for the comparison to say anything about them.
struct Seen {
    int sharedPlaces = 0;
    int dividingLines = 0;
    int disqualified = 0;
    int sheets = 0;
};

TEST(ReportHtmlCells, EveryCellIsTheTextReportsOwn) {
    Seen seen;
    for (const Corpus& c : corpus()) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::writeDataFileBytes(dir.path(), c.bytes);
        const ReportResult text = runReport({dir.path()}, "9.9");
        // The text report has the decimal point; with it the page's cells are the text's own.
        const ReportResult html = runReport({"--format", "html", "--decimal-point", dir.path()}, "9.9");
        ASSERT_EQ(text.exitCode, 0);
        ASSERT_EQ(html.exitCode, 0) << html.err;
        EXPECT_EQ(html.err, "");

        // The text sheets of every team in table order, each by its number.
        auto loaded = test::loadFrom(dir.path());
        std::vector<std::string> sheetTexts;
        for (int team = 1; team <= loaded->teamCount; ++team) {
            sheetTexts.push_back(runReport({"--team", "#" + std::to_string(team), dir.path()}, "9.9").out);
        }
        ASSERT_NO_THROW(expectSamePage(text.out, html.out, sheetTexts));

        for (const ReportTable& table : test::readTextReport(text.out).tables) {
            for (std::size_t k = 0; k < table.rows.size(); ++k) {
                if (k > 0 && table.rows[k][0] == table.rows[k - 1][0]) ++seen.sharedPlaces;
                if (table.lineBefore[k]) ++seen.dividingLines;
                if (table.rows[k].size() == 5 && table.rows[k][4] == "×") ++seen.disqualified;
            }
        }

        // Every team's sheet, each by its number in the team table (a name
        // may be carried by several teams, or be blank).
        auto competition = test::loadFrom(dir.path());
        for (int team = 1; team <= competition->teamCount; ++team) {
            const std::string name = "#" + std::to_string(team);
            SCOPED_TRACE("--team " + name);
            const ReportResult textSheet = runReport({"--team", name, dir.path()}, "9.9");
            const ReportResult htmlSheet =
                runReport({"--format=html", "--decimal-point", "--team", name, dir.path()}, "9.9");
            ASSERT_EQ(textSheet.exitCode, 0);
            ASSERT_EQ(htmlSheet.exitCode, 0);
            ASSERT_NO_THROW(expectSamePage(textSheet.out, htmlSheet.out));
            ++seen.sheets;
        }
    }
    EXPECT_GT(seen.sharedPlaces, 0);
    EXPECT_GT(seen.dividingLines, 0);
    EXPECT_GT(seen.disqualified, 0);
    EXPECT_GT(seen.sheets, 40);
}

// Worked by hand for the awkward names: the first two share place 1 with
// 34.000 (17 of best 17 tasks); Béta (9 of 17 on part of the distance:
// 34 * 9 / 17 * 0.5 = 9.000) comes after the line, then Dél, disqualified.
// The page writes them with a decimal comma.
TEST(ReportHtmlCells, DayRankingOfTheAwkwardNames) {
    test::TempDir dir;
    test::writeDataFileBytes(dir.path(), awkwardCompetition());
    const ReportResult html = runReport({"--format", "html", "--list", "1", dir.path()}, "9.9");
    ASSERT_EQ(html.exitCode, 0);
    const ReportPage page = test::readHtmlReport(test::parseHtml(html.out));
    EXPECT_EQ(page.header.terrain, "<Mátra & \"Bükk\">");
    EXPECT_EQ(page.header.days[0], "1. Kő & 'Fa' <nap>");
    ASSERT_EQ(page.tables.size(), 1u);
    const ReportTable& day = page.tables[0];
    EXPECT_EQ(day.title, "1. nap (összesítő)");
    EXPECT_EQ(day.heading, (std::vector<std::string>{"Hely", "Csapat", "Pont", "Vétel", "Jel"}));
    const std::vector<std::vector<std::string>> rows{
        {"1.", "A<b>&\"c\"'d'", "34,000", "0", "+"},
        {"1.", "A ☺•←[31m⌂", "34,000", "0", "+"},
        {"3.", "Béta", "9,000", "0", "-"},
        {"4.", "Dél", "0,000", "0", "×"},
    };
    EXPECT_EQ(day.rows, rows);
    EXPECT_EQ(day.lineBefore, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(day.legend,
              "Jel: × kizárva (Disco), + teljes táv, - résztáv Sorrend: a több pont. Résztávon a nap minden pontja "
              "a felére csökken, kizárva a napi pont 0, így ők hátrébb állnak. A vonal az első résztávos csapat "
              "előtt áll.");
}

}  // namespace
}  // namespace zk::report
