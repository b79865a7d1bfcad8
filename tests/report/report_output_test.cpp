// What zerkam15-report writes: the plain-text layout, the CSV tables read
// back with an RFC 4180 reader, code page 852 output, and control bytes in
// texts, which never reach the output as they are.

#include <gtest/gtest.h>

#include <algorithm>

#include "report/csv_report.h"
#include "report/ranking_rows.h"
#include "report/report_run.h"
#include "report/team_sheet.h"
#include "values/number_texts.h"
#include "report/report_fixtures.h"

namespace zk::report {
namespace {

using test::csvTables;
using test::loadFrom;
using test::teamWithDay;
using test::utf8;

// Terrain "Mátra"; day names "Gyöngyös", "-" (none), "" (empty) and a
// 25-character one that the day menu cuts to 23. Maxima 66 / 34, tasks best
// 17 on day 1: Alfa 17 tasks (34.000), Béta 17 tasks on part of the distance
// (17.000), Dél 17 tasks but disqualified (0.000).
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override {
        CompetitionRecord record0 = test::plainCompetitionRecord();
        record0.persons[1] = cp852::fromUtf8("Gyöngyös");
        record0.persons[2] = "-";
        record0.persons[3] = "";
        record0.persons[4] = "Negyedik nap, a hegyekben";
        record0.persons[5] = cp852::fromUtf8("Mátra");
        write(record0, {teamWithDay("Dél", 1, {.tasks = 17, .disqualified = true}),
                        teamWithDay("Béta", 1, {.tasks = 17, .completed = false}),
                        teamWithDay("Alfa", 1, {.tasks = 17})});
    }

    void write(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams) {
        test::writeDataFile(dir.path(), record0, teams);
    }

    ReportResult run(std::vector<std::string> args) {
        args.push_back(dir.path());
        return runReport(args, "9.9");
    }

    test::TempDir dir;
};

const char* const kHeader =
    "Zerkam 15 kiértékelés\n"
    "Terep:  Mátra\n"
    "Napok:  1. Gyöngyös\n"
    "        2. nap\n"
    "        3.\n"
    "        4. Negyedik nap, a hegyekb\n";

TEST_F(ReportOutput, TextOverallRanking) {
    const ReportResult r = run({"--list", "overall"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::string(kHeader) +
                         "\n"
                         "Főösszesítő\n"
                         "\n"
                         "Hely  Csapat                 1. nap  2. nap  3. nap  4. nap Keretjáték Összesen\n"
                         "  1.  Alfa                   34.000       -       -       -      0.000   34.000\n"
                         "  2.  Béta                   17.000       -       -       -      0.000   17.000\n"
                         "  3.  Dél                     0.000       -       -       -      0.000    0.000\n"
                         "\n"
                         "Összesen = 1. nap + 2. nap + 1.5 × 3. nap + 4. nap + 0.5 × keretjáték\n");
}

TEST_F(ReportOutput, TextDayRankingWithSeparatorAndMarks) {
    const ReportResult r = run({"--list", "1"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string(kHeader) +
                         "\n"
                         "1. nap (összesítő)\n"
                         "\n"
                         "Hely  Csapat                   Pont  Vétel  Jel\n"
                         "  1.  Alfa                   34.000      0  +\n"
                         "-----------------------------------------------\n"
                         "  2.  Béta                   17.000      0  -\n"
                         "  3.  Dél                     0.000      0  ×\n"
                         "\n"
                         "Jel: × kizárva (Disco), + teljes táv, - résztáv\n"
                         "Sorrend: a több pont.\n"
                         "Résztávon a nap minden pontja a felére csökken, kizárva a napi pont 0,\n"
                         "így ők hátrébb állnak. A vonal az első résztávos csapat előtt áll.\n");
}

TEST_F(ReportOutput, TextWithoutListGivesOverallThenEveryDay) {
    const std::string out = run({}).out;
    std::vector<std::size_t> at;
    for (const char* title : {"Főösszesítő\n", "1. nap (összesítő)\n", "2. nap (összesítő)\n", "3. nap (összesítő)\n",
                              "4. nap (összesítő)\n"}) {
        const std::size_t p = out.find(std::string("\n") + title);
        ASSERT_NE(p, std::string::npos) << title;
        at.push_back(p);
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(out.rfind(kHeader, 0), 0u);
}

TEST_F(ReportOutput, TextTeamSheet) {
    const ReportResult r = run({"--team", "béta"});
    EXPECT_EQ(r.exitCode, 0);
    // Béta: 17 tasks of best 17 on part of the distance: 34 * 0.5 = 17.
    EXPECT_EQ(r.out, std::string(kHeader) +
                         "\n"
                         "Béta (összesítő)\n"
                         "\n"
                         "                    Hozott:  Súly:    Pont:    Max:\n"
                         "\n"
                         "1. nap  Menetidő:     0.000  * 1.00 =   0.000   66.0\n"
                         "        Feladatok:   17.000  * 1.00 =  17.000   34.0\n"
                         "        Teszt:        0.000  * 1.00 =   0.000    0.0\n"
                         "        Pontfogás:    0.000  * 1.00 =   0.000    0.0\n"
                         "\n"
                         "2. nap  Menetidő:     0.000  * 1.00 =   0.000   66.0\n"
                         "        Feladatok:    0.000  * 1.00 =   0.000   34.0\n"
                         "        Teszt:        0.000  * 1.00 =   0.000    0.0\n"
                         "        Pontfogás:    0.000  * 1.00 =   0.000    0.0\n"
                         "\n"
                         "3. nap  Menetidő:     0.000  * 1.50 =   0.000   99.0\n"
                         "        Feladatok:    0.000  * 1.50 =   0.000   51.0\n"
                         "        Teszt:        0.000  * 1.50 =   0.000    0.0\n"
                         "        Pontfogás:    0.000  * 1.50 =   0.000    0.0\n"
                         "\n"
                         "4. nap  Menetidő:     0.000  * 1.00 =   0.000   66.0\n"
                         "        Feladatok:    0.000  * 1.00 =   0.000   34.0\n"
                         "        Teszt:        0.000  * 1.00 =   0.000    0.0\n"
                         "        Pontfogás:    0.000  * 1.00 =   0.000    0.0\n"
                         "\n"
                         "        Keretjáték:   0.000  * 0.50 =   0.000   50.0\n"
                         "\n"
                         "        Összesen:   (2. helyezés)      17.000  500.0\n"
                         "                                        3.400  100.0\n");
}

TEST_F(ReportOutput, UnknownTeamIsAnErrorNamingIt) {
    const ReportResult r = run({"--team", "Gamma"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Gamma"), std::string::npos);
}

TEST_F(ReportOutput, CsvReadsBackToTheRankingRows) {
    const ReportResult r = run({"--format", "csv"});
    ASSERT_EQ(r.exitCode, 0);
    const auto tables = csvTables(r.out);
    ASSERT_EQ(tables.size(), 5u);

    auto competition = loadFrom(dir.path());
    const auto overall = overallRanking(*competition);
    ASSERT_EQ(tables[0].size(), overall.size() + 1);
    EXPECT_EQ(tables[0][0], (test::CsvRecord{"Hely", "Csapat", "Pont"}));
    for (std::size_t k = 0; k < overall.size(); ++k) {
        EXPECT_EQ(tables[0][k + 1], (test::CsvRecord{std::to_string(overall[k].place), utf8(overall[k].name),
                                                        trimSpaces(overall[k].points)}));
    }
    for (int day = 1; day <= Days; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const auto rows = dayRanking(*competition, day);
        const auto& table = tables[static_cast<std::size_t>(day)];
        EXPECT_EQ(table[0], (test::CsvRecord{"Nap", "Hely", "Csapat", "Pont", "Vétel", "Jel", "Vonal előtte"}));
        // Days 2 to 4 have nothing entered: nobody is ranked on them.
        if (day > 1) {
            ASSERT_EQ(table.size(), 2u);
            EXPECT_EQ(table[1], (test::CsvRecord{std::to_string(day), "", "Még nincs eredmény", "", "", "", ""}));
            continue;
        }
        ASSERT_EQ(table.size(), rows.size() + 1);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(table[k + 1],
                      (test::CsvRecord{std::to_string(day), std::to_string(rows[k].place), utf8(rows[k].name),
                                          trimSpaces(rows[k].points), std::to_string(rows[k].vetel),
                                          utf8(std::string(1, rows[k].mark)), rows[k].separatorBefore ? "1" : "0"}));
        }
    }
    // Worked by hand: day 1 lists Alfa, then (after the separator) Béta and Dél.
    EXPECT_EQ(tables[1][2], (test::CsvRecord{"1", "2", "Béta", "17.000", "0", "-", "1"}));
    EXPECT_EQ(tables[1][3], (test::CsvRecord{"1", "3", "Dél", "0.000", "0", "×", "0"}));
}

TEST_F(ReportOutput, CsvOfOneList) {
    const auto tables = csvTables(run({"--format=csv", "--list=1"}).out);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].size(), 4u);
    EXPECT_EQ(tables[0][1], (test::CsvRecord{"1", "1", "Alfa", "34.000", "0", "+", "0"}));
    // A day not run yet is a list of its own too, which says so.
    const auto notRun = csvTables(run({"--format=csv", "--list=2"}).out);
    ASSERT_EQ(notRun.size(), 1u);
    ASSERT_EQ(notRun[0].size(), 2u);
    EXPECT_EQ(notRun[0][1], (test::CsvRecord{"2", "", "Még nincs eredmény", "", "", "", ""}));
}

TEST_F(ReportOutput, CsvTeamSheet) {
    const auto tables = csvTables(run({"--format", "csv", "--team", "Alfa"}).out);
    ASSERT_EQ(tables.size(), 1u);
    const auto& t = tables[0];
    ASSERT_EQ(t.size(), 1u + TeamSheetItems + 3);
    EXPECT_EQ(t[0], (test::CsvRecord{"Csapat", "Nap", "Tétel", "Hozott", "Súly", "Pont", "Max"}));
    EXPECT_EQ(t[1], (test::CsvRecord{"Alfa", "1", "Menetidő", "0.000", "1.00", "0.000", "66.0"}));
    EXPECT_EQ(t[2], (test::CsvRecord{"Alfa", "1", "Feladatok", "34.000", "1.00", "34.000", "34.0"}));
    EXPECT_EQ(t[3], (test::CsvRecord{"Alfa", "1", "Teszt", "0.000", "1.00", "0.000", "0.0"}));
    EXPECT_EQ(t[4], (test::CsvRecord{"Alfa", "1", "Pontfogás", "0.000", "1.00", "0.000", "0.0"}));
    EXPECT_EQ(t[9], (test::CsvRecord{"Alfa", "3", "Menetidő", "0.000", "1.50", "0.000", "99.0"}));
    EXPECT_EQ(t[17], (test::CsvRecord{"Alfa", "", "Keretjáték", "0.000", "0.50", "0.000", "50.0"}));
    EXPECT_EQ(t[18], (test::CsvRecord{"Alfa", "", "Összesen", "", "", "34.000", "500.0"}));
    EXPECT_EQ(t[19], (test::CsvRecord{"Alfa", "", "Összesen ÷ 5", "", "", "6.800", "100.0"}));
    EXPECT_EQ(t[20], (test::CsvRecord{"Alfa", "", "Helyezés", "", "", "1", ""}));

    // Dél is disqualified on day 1: its 34 task points weigh nothing, and
    // a record after the day's four says so.
    const auto del = csvTables(run({"--format", "csv", "--team", "Dél"}).out)[0];
    ASSERT_EQ(del.size(), 1u + TeamSheetItems + 1 + 3);
    EXPECT_EQ(del[2], (test::CsvRecord{"Dél", "1", "Feladatok", "34.000", "1.00", "0.000", "34.0"}));
    EXPECT_EQ(del[5], (test::CsvRecord{"Dél", "1", "Kizárva", "", "", "", ""}));
    EXPECT_EQ(del[6], (test::CsvRecord{"Dél", "2", "Menetidő", "0.000", "1.00", "0.000", "66.0"}));
    EXPECT_EQ(del[19], (test::CsvRecord{"Dél", "", "Összesen", "", "", "0.000", "500.0"}));
}

TEST_F(ReportOutput, CsvQuotesCommasAndQuotesInNames) {
    write(test::plainCompetitionRecord(), {teamWithDay("Delta, \"a\" csapat", 1, {.tasks = 1})});
    const ReportResult r = run({"--format", "csv", "--list", "overall"});
    EXPECT_NE(r.out.find("1,\"Delta, \"\"a\"\" csapat\",34.000\r\n"), std::string::npos) << r.out;
    const auto tables = csvTables(r.out);
    EXPECT_EQ(tables[0][1][1], "Delta, \"a\" csapat");
}

TEST_F(ReportOutput, Cp852WritesTheCodePageBytes) {
    write(test::plainCompetitionRecord(), {teamWithDay("Ökör", 1, {.tasks = 1})});
    const ReportResult r = run({"--encoding", "cp852", "--list", "overall"});
    ASSERT_EQ(r.exitCode, 0);
    // é 0x82, á 0xA0, ő 0x8B, ö 0x94, í 0xA1, Ö 0x99.
    EXPECT_EQ(r.out.rfind("Zerkam 15 ki\x82rt\x82kel\x82s\n", 0), 0u);
    EXPECT_NE(r.out.find("\nF\x8B\x94sszes\xA1t\x8B\n"), std::string::npos);
    EXPECT_NE(r.out.find("  1.  \x99k\x94r   "), std::string::npos);
    EXPECT_EQ(r.out.find("\xC3"), std::string::npos);  // no UTF-8 lead byte of these letters

    const ReportResult day = run({"--encoding", "cp852", "--list", "1"});
    EXPECT_NE(day.out.find("Jel: \x9E kiz\xA0rva"), std::string::npos);
}

TEST_F(ReportOutput, Cp852Csv) {
    write(test::plainCompetitionRecord(), {teamWithDay("Ökör", 1, {.tasks = 1})});
    const ReportResult r = run({"--encoding", "cp852", "--format", "csv", "--list", "overall"});
    EXPECT_EQ(r.out, "Hely,Csapat,Pont\r\n1,\x99k\x94r,34.000\r\n");
}

// Bytes that a terminal would act on: NUL, SOH, BEL, BS, LF, CR, ESC, DEL.
const std::string kControlName = std::string("A\0\x01\x07\x08\n\r\x1B[31m\x7F", 13);

bool onlyLineEndsBelowSpace(const std::string& bytes, bool crlf) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            if (crlf && (i == 0 || bytes[i - 1] != '\r')) return false;
            continue;
        }
        if (b == '\r' && crlf && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        if (b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

TEST_F(ReportOutput, ControlBytesInNamesNeverReachTheOutput) {
    TeamRecord team = teamWithDay("", 1, {.tasks = 1});
    team.teamName = kControlName;
    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.persons[5] = std::string("T\x1B]0;x\x07", 7);  // terrain with a title-setting sequence
    write(record0, {team});

    struct Case {
        std::vector<std::string> args;
        bool crlf;
        std::string name;  // how the name must appear
    };
    const std::vector<Case> cases = {
        // UTF-8: the PC glyphs of code page 852 (NUL shows as a blank).
        {{"--list", "1"}, false, "A ☺•◘◙♪←[31m⌂"},
        {{"--team", "A ☺•◘◙♪←[31m⌂"}, false, "A ☺•◘◙♪←[31m⌂ (összesítő)"},
        {{"--format", "csv"}, true, "A ☺•◘◙♪←[31m⌂"},
        // Code page 852: "?" for each control byte.
        {{"--encoding", "cp852"}, false, "A???????[31m?"},
        {{"--encoding", "cp852", "--format", "csv"}, true, "A???????[31m?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ReportResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(onlyLineEndsBelowSpace(r.out, c.crlf));
        EXPECT_NE(r.out.find(c.name), std::string::npos);
    }
    EXPECT_NE(run({}).out.find("Terep:  T←]0;x•\n"), std::string::npos);
}


// A name a spreadsheet would run as a formula keeps its text through a
// leading apostrophe, also behind blanks and characters it does not see;
// numbers, a lone "-" and every other name stay as they are. The excel
// dialect writes every name a spreadsheet could turn into a number, a date
// or a formula as the formula ="name" instead, its quotes doubled.
// Names and fields in code page 852: 0xFF is the no-break space, 0xF0 the
// soft hyphen, 0x00 a NUL byte (a blank in UTF-8, "?" in code page 852),
// 0x09 a tab and 0x01 a control byte (PC glyphs in UTF-8, "?" there too).
TEST(CsvSpreadsheetText, FormulaLikeNamesGetAnApostropheAndExcelKeepsNamesAsText) {
    struct Case {
        std::string name;
        std::string rfc4180;       // --encoding utf-8
        std::string rfc4180Cp852;  // --encoding cp852, where it differs
        std::string excel;
    };
    const std::string nul(1, '\0');
    const std::vector<Case> cases = {
        // Formulas at the start.
        {"=1+1", "'=1+1", "", "=\"=1+1\""},
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")", "", "=\"=HYPERLINK(\"\"x\"\")\""},
        {"+36 30 123", "'+36 30 123", "", "=\"+36 30 123\""},
        {"-Farkas-", "'-Farkas-", "", "=\"-Farkas-\""},
        {"@SUM(A1)", "'@SUM(A1)", "", "=\"@SUM(A1)\""},
        {"-1+1", "'-1+1", "", "=\"-1+1\""},
        {"+", "'+", "", "=\"+\""},
        {"-.", "'-.", "", "=\"-.\""},
        {"-1e", "'-1e", "", "=\"-1e\""},
        // Behind what a spreadsheet trims or does not see; the apostrophe
        // goes first.
        {" =1", "' =1", "", "=\" =1\""},
        {"   @x", "'   @x", "", "=\"   @x\""},
        {"\xFF=1+1", "'\xFF=1+1", "", "=\"\xFF=1+1\""},
        {"\xF0=1+1", "'\xF0=1+1", "", "=\"\xF0=1+1\""},
        {" \xFF\xF0 -Farkas", "' \xFF\xF0 -Farkas", "", "=\" \xFF\xF0 -Farkas\""},
        {nul + "=1+1", "'" + nul + "=1+1", nul + "=1+1", "=\"" + nul + "=1+1\""},
        // A control byte shows as a glyph or "?": seen, so nothing follows.
        {"\x09=1+1", "\x09=1+1", "", "\x09=1+1"},
        {"\x01=1+1", "\x01=1+1", "", "\x01=1+1"},
        {"\x01" "007", "\x01" "007", "", "\x01" "007"},
        // Numbers: as they are, or text in the excel dialect.
        {"-", "-", "", "-"},
        {"  -", "  -", "", "  -"},
        {"-5", "-5", "", "=\"-5\""},
        {"+3.5", "+3.5", "", "=\"+3.5\""},
        {"-.5", "-.5", "", "=\"-.5\""},
        {"-2.250", "-2.250", "", "=\"-2.250\""},
        {"+1e3", "+1e3", "", "=\"+1e3\""},
        {"-1E-2", "-1E-2", "", "=\"-1E-2\""},
        {"-1e5", "-1e5", "", "=\"-1e5\""},
        {"+1", "+1", "", "=\"+1\""},
        {"007", "007", "", "=\"007\""},
        {"1,5", "1,5", "", "=\"1,5\""},
        {".5", ".5", "", "=\".5\""},
        {",5", ",5", "", "=\",5\""},
        {" \xFF-5", " \xFF-5", "", "=\" \xFF-5\""},
        // Dates, times, amounts and names that start like a number.
        {"2024.05.01", "2024.05.01", "", "=\"2024.05.01\""},
        {"12:30", "12:30", "", "=\"12:30\""},
        {"(5)", "(5)", "", "=\"(5)\""},
        {"$5", "$5", "", "=\"$5\""},
        {"3 Kecske", "3 Kecske", "", "=\"3 Kecske\""},
        {"1\"2", "1\"2", "", "=\"1\"\"2\""},
        // Every other name.
        {"Alfa", "Alfa", "", "Alfa"},
        {" Alfa", " Alfa", "", " Alfa"},
        {"Alfa=Béta", "Alfa=Béta", "", "Alfa=Béta"},
        {"Alfa 2", "Alfa 2", "", "Alfa 2"},
        {"\x99" "b\x94l", "\x99" "b\x94l", "", "\x99" "b\x94l"},  // Öböl
        {"'=1", "'=1", "", "'=1"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.name));
        EXPECT_EQ(utf8(spreadsheetText(c.name, OutputEncoding::Utf8, CsvDialect::Rfc4180)), utf8(c.rfc4180));
        EXPECT_EQ(utf8(spreadsheetText(c.name, OutputEncoding::Cp852, CsvDialect::Rfc4180)),
                  utf8(c.rfc4180Cp852.empty() ? c.rfc4180 : c.rfc4180Cp852));
        EXPECT_EQ(utf8(spreadsheetText(c.name, OutputEncoding::Utf8, CsvDialect::Excel)), utf8(c.excel));
    }
}

// The excel dialect: the byte-order mark, ";" between fields, quotes where
// a field holds ";", a quote or a line break (a comma needs none), decimal
// commas in the points, weights and maxima; the rest as in RFC 4180.
TEST(CsvField, QuotedWhereItHoldsTheSeparatorAQuoteOrALineBreak) {
    struct Case {
        std::string text;
        std::string comma;
        std::string semicolon;
    };
    const std::vector<Case> cases = {
        {"Alfa", "Alfa", "Alfa"},
        {"A,B", "\"A,B\"", "A,B"},
        {"A;B", "A;B", "\"A;B\""},
        {"A\"B", "\"A\"\"B\"", "\"A\"\"B\""},
        {"A\rB", "\"A\rB\"", "\"A\rB\""},
        {"A\nB", "\"A\nB\"", "\"A\nB\""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvField(c.text), c.comma);
        EXPECT_EQ(csvField(c.text, ';'), c.semicolon);
    }
}

TEST_F(ReportOutput, ExcelCsvHasAByteOrderMarkSemicolonsAndDecimalCommas) {
    write(test::plainCompetitionRecord(), {teamWithDay("Ökör", 1, {.tasks = 1}), teamWithDay("007", 1, {.tasks = 1}),
                                           teamWithDay("A;B", 1, {.tasks = 0})});
    EXPECT_EQ(run({"--format", "csv", "--csv-dialect", "excel", "--list", "overall"}).out,
              "\xEF\xBB\xBFHely;Csapat;Pont\r\n1;Ökör;34,000\r\n1;\"=\"\"007\"\"\";34,000\r\n3;\"A;B\";0,000\r\n");
    const std::string day = run({"--format", "csv", "--csv-dialect", "excel", "--list", "1"}).out;
    EXPECT_EQ(day.rfind("\xEF\xBB\xBFNap;Hely;Csapat;Pont;Vétel;Jel;Vonal előtte\r\n1;1;Ökör;34,000;0;+;0\r\n", 0), 0u);
    const std::string sheet = run({"--format", "csv", "--csv-dialect", "excel", "--team", "Ökör"}).out;
    EXPECT_EQ(sheet.rfind("\xEF\xBB\xBF" "Csapat;Nap;Tétel;Hozott;Súly;Pont;Max\r\n"
                          "Ökör;1;Menetidő;0,000;1,00;0,000;66,0\r\n", 0),
              0u);
    EXPECT_NE(sheet.find("\r\nÖkör;;Összesen ÷ 5;;;6,800;100,0\r\n"), std::string::npos);
    // All the lists: one byte-order mark, the lists between empty lines.
    const std::string all = run({"--format", "csv", "--csv-dialect", "excel"}).out;
    EXPECT_EQ(all.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(all.find("\xEF\xBB\xBF", 1), std::string::npos);
    EXPECT_NE(all.find("\r\n\r\nNap;Hely;"), std::string::npos);
    // The default dialect is RFC 4180 as it was, also when named.
    EXPECT_EQ(run({"--format", "csv", "--csv-dialect", "rfc4180", "--list", "overall"}).out,
              run({"--format", "csv", "--list", "overall"}).out);
}

TEST_F(ReportOutput, CsvGuardsFormulaLikeNamesInEveryTable) {
    write(test::plainCompetitionRecord(), {teamWithDay("=2+3", 1, {.tasks = 17}), teamWithDay("-7", 1, {.tasks = 1})});
    const auto lists = csvTables(run({"--format", "csv"}).out);
    ASSERT_EQ(lists.size(), 5u);
    EXPECT_EQ(lists[0][1], (test::CsvRecord{"1", "'=2+3", "34.000"}));
    EXPECT_EQ(lists[0][2], (test::CsvRecord{"2", "-7", "2.000"}));
    EXPECT_EQ(lists[1][1], (test::CsvRecord{"1", "1", "'=2+3", "34.000", "0", "+", "0"}));
    const auto sheet = csvTables(run({"--format", "csv", "--team", "=2+3"}).out);
    ASSERT_EQ(sheet.size(), 1u);
    for (std::size_t k = 1; k < sheet[0].size(); ++k) EXPECT_EQ(sheet[0][k][0], "'=2+3") << "record " << k;
    // The text report shows the name as it is.
    EXPECT_NE(run({"--list", "overall"}).out.find("  1.  =2+3 "), std::string::npos);
}

}  // namespace
}  // namespace zk::report
