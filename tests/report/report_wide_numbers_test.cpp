// Points wider than the report's columns: the text report fills the columns
// with '*' where the whole part does not fit, as the screens do; the CSV
// carries every value whole, with its decimals.

#include <gtest/gtest.h>

#include "report/report_run.h"
#include "report/report_fixtures.h"
#include "support/real6_values.h"

namespace zk::report {
namespace {

using test::csvTables;
using test::CsvRecord;
using test::teamWithDay;

// Day 1 asks for Vétel 1 and no team with it has a time, so the best stays
// 172800; maxima 66 (time) and 34 (tasks), day 3's time maximum 100000.
//   Alfa     Vétel 255, 60 s: 66 / 60 * 172800 * 65025 = 12359952000
//   Béta     Vétel 5, 60 s:   66 / 60 * 172800 * 25    = 4752000
//   Gamma    stored frame game points 2469.134, total half of it: 1234.567
//   Epszilon frame game -1999998: total -999999, a sign and six digits
//   Delta    frame game -2000000: total -1000000, a sign and seven digits
class ReportWideNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        CompetitionRecord record0 = test::plainCompetitionRecord();
        record0.days[1].vetel = 1;
        record0.scores[3].timePoints = zk::test::points(100000.0L);
        TeamRecord gamma = test::namedTeam("Gamma");
        gamma.frameGamePoints = zk::test::points(2469.134L);
        TeamRecord epszilon = test::namedTeam("Epszilon");
        epszilon.frameGamePoints = zk::test::points(-1999998.0L);
        TeamRecord delta = test::namedTeam("Delta");
        delta.frameGamePoints = zk::test::points(-2000000.0L);
        test::writeDataFile(dir.path(), record0,
                            {teamWithDay("Alfa", 1, {.runSeconds = 60, .vetel = 255}),
                             teamWithDay("Béta", 1, {.runSeconds = 60, .vetel = 5}), gamma, epszilon, delta});
    }

    std::string run(std::vector<std::string> args) {
        args.push_back(dir.path());
        const ReportResult r = runReport(args, "9.9");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    // The report without its header (terrain and day names).
    std::string withoutHeader(const std::string& out) { return out.substr(out.find("\n\n") + 2); }

    test::TempDir dir;
};

TEST_F(ReportWideNumbers, TextOverallRankingFillsTheColumnsOfWideTotals) {
    EXPECT_EQ(withoutHeader(run({"--list", "overall"})),
              "Főösszesítő\n"
              "\n"
              "Hely  Csapat                 1. nap  2. nap  3. nap  4. nap Keretjáték Összesen\n"
              "  1.  Alfa                  *******       -       -       -      0.000  *******\n"
              "  2.  Béta                  4752000       -       -       -      0.000  4752000\n"
              "  3.  Gamma                   0.000       -       -       -    2469.13  1234.56\n"
              "  4.  Epszilon                0.000       -       -       -    *******  -999999\n"
              "  5.  Delta                   0.000       -       -       -    *******  *******\n"
              "\n"
              "Összesen = 1. nap + 2. nap + 1.5 × 3. nap + 4. nap + 0.5 × keretjáték\n");
}

TEST_F(ReportWideNumbers, TextDayRankingFillsTheColumnsOfWideDayPoints) {
    EXPECT_EQ(withoutHeader(run({"--list", "1"})),
              "1. nap (összesítő)\n"
              "\n"
              "Hely  Csapat                   Pont  Vétel  Jel\n"
              "  1.  Alfa                  *******    255  +\n"
              "  2.  Béta                  4752000      5  +\n"
              "  3.  Delta                   0.000      0  +\n"
              "  3.  Epszilon                0.000      0  +\n"
              "  3.  Gamma                   0.000      0  +\n"
              "\n"
              "Jel: × kizárva (Disco), + teljes táv, - résztáv\n"
              "Sorrend: előbb a nagyobb Vétel (a nap Vétele: 1), azon belül a több pont.\n"
              "Résztávon a nap minden pontja a felére csökken, kizárva a napi pont 0,\n"
              "így azonos Vételen belül hátrébb állnak. A vonal az első résztávos előtt áll.\n");
}

TEST_F(ReportWideNumbers, TextTeamSheetFillsTheColumnsOfWidePointsAndMaxima) {
    const std::string out = run({"--team", "Alfa"});
    EXPECT_NE(out.find("1. nap  Menetidő:   *******  * 1.00 = *******   66.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("3. nap  Menetidő:     0.000  * 1.50 =   0.000  *****\n"), std::string::npos) << out;
    EXPECT_NE(out.find("        Összesen:   (1. helyezés)     *******  500.0\n"
                       "                                      *******  100.0\n"),
              std::string::npos)
        << out;
}

TEST_F(ReportWideNumbers, CsvCarriesEveryValueWholeWithItsDecimals) {
    const auto tables = csvTables(run({"--format", "csv", "--list", "overall"}));
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], (std::vector<CsvRecord>{{"Hely", "Csapat", "Pont"},
                                                 {"1", "Alfa", "12359952000.000"},
                                                 {"2", "Béta", "4752000.000"},
                                                 {"3", "Gamma", "1234.567"},
                                                 {"4", "Epszilon", "-999999.000"},
                                                 {"5", "Delta", "-1000000.000"}}));

    const auto day = csvTables(run({"--format", "csv", "--list", "1"}));
    ASSERT_EQ(day.size(), 1u);
    ASSERT_GE(day[0].size(), 3u);
    EXPECT_EQ(day[0][1], (CsvRecord{"1", "1", "Alfa", "12359952000.000", "255", "+", "0"}));
    EXPECT_EQ(day[0][2], (CsvRecord{"1", "2", "Béta", "4752000.000", "5", "+", "0"}));
}

// 100000 × 1.5 = 150000 as the day 3 time maximum, whole with its one
// decimal; the total ÷ 5 is 2471990400.
TEST_F(ReportWideNumbers, CsvTeamSheetCarriesWideValuesAndMaximaWhole) {
    const auto tables = csvTables(run({"--format", "csv", "--team", "Alfa"}));
    ASSERT_EQ(tables.size(), 1u);
    const auto& t = tables[0];
    ASSERT_EQ(t.size(), 21u);  // the heading, 17 items, total, total / 5, place
    EXPECT_EQ(t[1], (CsvRecord{"Alfa", "1", "Menetidő", "12359952000.000", "1.00", "12359952000.000", "66.0"}));
    EXPECT_EQ(t[9], (CsvRecord{"Alfa", "3", "Menetidő", "0.000", "1.50", "0.000", "150000.0"}));
    EXPECT_EQ(t[18], (CsvRecord{"Alfa", "", "Összesen", "", "", "12359952000.000", "500.0"}));
    EXPECT_EQ(t[19], (CsvRecord{"Alfa", "", "Összesen ÷ 5", "", "", "2471990400.000", "100.0"}));
}

}  // namespace
}  // namespace zk::report
