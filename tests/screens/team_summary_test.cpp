#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "screens/screen_fixtures.h"
#include "screens/screens.h"
#include "support/sheet_window.h"

namespace zk {
namespace {

using namespace zk::test;

using test::interiorRow;
using test::WindowColumn;
using test::WindowRow;

class TeamSummaryTest : public ScreenTest {
protected:
    const ScreenModel& sheet() const { return screenAtKey(0); }
    std::string row(int y) const { return textOf(sheet(), WindowColumn + 1, WindowRow + y, 44); }
    std::uint8_t attr(int x, int y, int length) const {
        return attrSpan(sheet(), WindowColumn + x, WindowRow + y, length);
    }

    void run(int t) {
        con.pushKey(key::Enter);
        showTeamSummary(context, t);
        EXPECT_EQ(con.pendingKeys(), 0u);
        EXPECT_EQ(keyReads(), 1);
        EXPECT_EQ(con.charAt(33, 2), ' ');  // closed
        EXPECT_EQ(tk.originColumn(), 1);
        EXPECT_EQ(tk.originRow(), 1);
    }

    void setDay(int t, int d, long double time, long double tasks, long double test, long double capture) {
        DayScore& s = team(t).scores[static_cast<std::size_t>(d)];
        s.timePoints = points(time);
        s.tasksPoints = points(tasks);
        s.testPoints = points(test);
        s.capturePoints = points(capture);
        s.dayPoints = points(time + tasks + test + capture);
    }
};

// Every day worth 100 and brought in whole, frame game 100:
//   day 1: time 66, tasks 34          day 2: capture 60, tasks 40
//   day 3: time 66, tasks 24, test 10 day 4: time 30, capture 40, tasks 30
// Total 100 + 100 + 150 + 100 + 50 = 500.
TEST_F(TeamSummaryTest, FullMarksOnEveryLine) {
    comp.dayMaxima[1] = {66, 34, 0, 0};
    comp.dayMaxima[2] = {0, 40, 0, 60};
    comp.dayMaxima[3] = {66, 24, 10, 0};
    comp.dayMaxima[4] = {30, 30, 0, 40};
    const int t = addTeam("Alfa");
    setDay(t, 1, 66, 34, 0, 0);
    setDay(t, 2, 0, 40, 0, 60);
    setDay(t, 3, 66, 24, 10, 0);
    setDay(t, 4, 30, 30, 0, 40);
    team(t).frameGamePoints = points(100);
    team(t).totalPoints = points(1);  // stale: the sheet computes it
    team(t).overallPlace = 7;

    run(t);

    EXPECT_EQ(textOf(sheet(), 33 + 13, 2, 18), " Alfa (összesítő) ");
    EXPECT_EQ(row(1), blanks(44));
    EXPECT_EQ(row(2), interiorRow({{14, "Hozott:   Súly:  Pont:    Max:"}}));
    EXPECT_EQ(row(3), interiorRow({{2, "Menetidő:  "}, {14, " 66.000"}, {22, "* 1.00 ="}, {31, " 66.000"}, {39, " 66.0"}}));
    EXPECT_EQ(row(4), interiorRow({{2, "Feladatok: "}, {14, " 34.000"}, {22, "* 1.00 ="}, {31, " 34.000"}, {39, " 34.0"}}));
    EXPECT_EQ(row(5), blanks(44));
    EXPECT_EQ(row(6), interiorRow({{2, "Pontfogás: "}, {14, " 60.000"}, {22, "* 1.00 ="}, {31, " 60.000"}, {39, " 60.0"}}));
    EXPECT_EQ(row(7), interiorRow({{2, "Feladatok: "}, {14, " 40.000"}, {22, "* 1.00 ="}, {31, " 40.000"}, {39, " 40.0"}}));
    EXPECT_EQ(row(8), blanks(44));
    EXPECT_EQ(row(9), interiorRow({{2, "Menetidő:  "}, {14, " 66.000"}, {22, "* 1.50 ="}, {31, " 99.000"}, {39, " 99.0"}}));
    EXPECT_EQ(row(10), interiorRow({{2, "Feladatok: "}, {14, " 24.000"}, {22, "* 1.50 ="}, {31, " 36.000"}, {39, " 36.0"}}));
    EXPECT_EQ(row(11), blanks(44));
    EXPECT_EQ(row(12), interiorRow({{2, "Menetidő:  "}, {14, " 30.000"}, {22, "* 1.00 ="}, {31, " 30.000"}, {39, " 30.0"}}));
    EXPECT_EQ(row(13), interiorRow({{2, "Pontfogás: "}, {14, " 40.000"}, {22, "* 1.00 ="}, {31, " 40.000"}, {39, " 40.0"}}));
    EXPECT_EQ(row(14), interiorRow({{2, "Feladatok: "}, {14, " 30.000"}, {22, "* 1.00 ="}, {31, " 30.000"}, {39, " 30.0"}}));
    EXPECT_EQ(row(15), blanks(44));
    EXPECT_EQ(row(16), interiorRow({{2, "Keretjáték:"}, {14, "100.000"}, {22, "* 0.50 ="}, {31, " 50.000"}, {39, " 50.0"}}));
    EXPECT_EQ(row(17), blanks(44));
    EXPECT_EQ(row(18), interiorRow({{2, "Összesen:  "}, {16, "(1. helyezés)"}, {31, "500.000"}, {39, "500.0"}}));
    EXPECT_EQ(row(19), interiorRow({{31, "100.000"}, {39, "100.0"}}));
    EXPECT_EQ(row(20), blanks(44));  // the last interior row

    // Colours of an item line: label and its blank, value area, weight text
    // and the blank of the weighted field, weighted value, maximum.
    for (int y : {3, 9, 16}) {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(attr(2, y, 12), PlainAttr);
        EXPECT_EQ(attr(14, y, 7), ValueAttr);
        EXPECT_EQ(attr(22, y, 9), PlainAttr);
        EXPECT_EQ(attr(31, y, 7), ValueAttr);
        EXPECT_EQ(attr(38, y, 6), PlainAttr);
    }
    EXPECT_EQ(attr(14, 2, 30), PlainAttr);
    EXPECT_EQ(attr(2, 18, 12), PlainAttr);
    EXPECT_EQ(attr(16, 18, 13), HighlightAttr);
    EXPECT_EQ(attr(30, 18, 1), PlainAttr);
    EXPECT_EQ(attr(31, 18, 7), ValueAttr);
    EXPECT_EQ(attr(39, 18, 5), PlainAttr);
    EXPECT_EQ(attr(31, 19, 7), ValueAttr);
    EXPECT_EQ(attr(39, 19, 5), PlainAttr);

    EXPECT_EQ(team(t).totalPoints.value(), 500.0L);
    EXPECT_EQ(team(t).overallPlace, 1);
}

// 40 time points on day 3 weigh 60; test points (here 10 on day 1) enter the
// total through the day points although no line shows them:
//   total = (20 + 10 + 10) + 0 + 1.5 x (40 + 12.5) + 0 + 0.5 x 0 = 118.75,
//   shown as 118.750, and 118.75 / 5 = 23.75 as 23.750.
TEST_F(TeamSummaryTest, DayThreeWeightAndTestPointsInTheTotal) {
    comp.dayMaxima[1] = {66, 34, 0, 0};
    comp.dayMaxima[3] = {40, 20, 40, 0};
    const int t = addTeam("Béta");
    setDay(t, 1, 20, 10, 10, 0);
    setDay(t, 3, 40, 12.5L, 0, 0);

    run(t);

    EXPECT_EQ(row(3), interiorRow({{2, "Menetidő:  "}, {14, " 20.000"}, {22, "* 1.00 ="}, {31, " 20.000"}, {39, " 66.0"}}));
    EXPECT_EQ(row(9), interiorRow({{2, "Menetidő:  "}, {14, " 40.000"}, {22, "* 1.50 ="}, {31, " 60.000"}, {39, " 60.0"}}));
    EXPECT_EQ(row(10), interiorRow({{2, "Feladatok: "}, {14, " 12.500"}, {22, "* 1.50 ="}, {31, " 18.750"}, {39, " 30.0"}}));
    EXPECT_EQ(row(12), interiorRow({{2, "Menetidő:  "}, {14, "  0.000"}, {22, "* 1.00 ="}, {31, "  0.000"}, {39, "  0.0"}}));
    EXPECT_EQ(row(16), interiorRow({{2, "Keretjáték:"}, {14, "  0.000"}, {22, "* 0.50 ="}, {31, "  0.000"}, {39, " 50.0"}}));
    EXPECT_EQ(row(18), interiorRow({{2, "Összesen:  "}, {16, "(1. helyezés)"}, {31, "118.750"}, {39, "500.0"}}));
    EXPECT_EQ(row(19), interiorRow({{31, " 23.750"}, {39, "100.0"}}));
}

// The place is counted against the other teams' totals as last stored; the
// sheet's own team gets its total computed (50 here).
struct PlaceCase {
    const char* name;
    std::vector<long double> otherTotals;
    const char* placeText;  // as written at offset 16 of row 18
    int place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class TeamSummaryPlaceTest : public TeamSummaryTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TeamSummaryPlaceTest, PlaceTextRunsTogether) {
    const PlaceCase& c = GetParam();
    const int t = addTeam("Alfa");
    setDay(t, 1, 0, 50, 0, 0);
    for (std::size_t i = 0; i < c.otherTotals.size(); ++i) {
        team(addTeam("Csapat " + std::to_string(i + 1))).totalPoints = points(c.otherTotals[i]);
    }

    run(t);

    const std::string text = cp852::toUtf8(cp(c.placeText));
    EXPECT_EQ(textOf(sheet(), WindowColumn + 16, WindowRow + 18, static_cast<int>(cp(c.placeText).size())), text);
    EXPECT_EQ(attr(16, 18, static_cast<int>(cp(c.placeText).size())), HighlightAttr);
    // The weighted field's blank follows at offset 30, whatever the width.
    EXPECT_EQ(textOf(sheet(), WindowColumn + 30, WindowRow + 18, 8), "  50.000");
    EXPECT_EQ(team(t).overallPlace, c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TeamSummaryPlaceTest,
    ::testing::Values(PlaceCase{"alone", {}, "(1. helyezés)", 1},
                      PlaceCase{"tiedAtTheTop", {50, 20}, "(1. helyezés)", 1},
                      PlaceCase{"behindTheTied", {60, 60, 50}, "(3. helyezés)", 3},
                      PlaceCase{"twelfth", {90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 51, 50, 10}, "(12. helyezés)", 12}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk
