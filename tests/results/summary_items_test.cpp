// The team overall sheet's items as data: the fixed table, the weight texts,
// and a team's brought points, weighted points and weighted maxima, worked
// out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "results/summary_items.h"
#include "support/real6_values.h"
#include "text/cp852.h"

namespace zk {
namespace {

using test::points;

TEST(SummaryItems, FixedItemsTopToBottom) {
    struct Expected {
        int row;
        int day;
        SummaryDimension dimension;
        long double weight;
        const char* label;
        const char* weightText;
    };
    using D = SummaryDimension;
    const Expected expected[SummaryItemCount] = {
        {3, 1, D::Time, 1.0L, "Menetidő:  ", "* 1.00 =         "},
        {4, 1, D::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
        {6, 2, D::Capture, 1.0L, "Pontfogás: ", "* 1.00 =         "},
        {7, 2, D::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
        {9, 3, D::Time, 1.5L, "Menetidő:  ", "* 1.50 =         "},
        {10, 3, D::Tasks, 1.5L, "Feladatok: ", "* 1.50 =         "},
        {12, 4, D::Time, 1.0L, "Menetidő:  ", "* 1.00 =         "},
        {13, 4, D::Capture, 1.0L, "Pontfogás: ", "* 1.00 =         "},
        {14, 4, D::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
        {16, 0, D::FrameGame, 0.5L, "Keretjáték:", "* 0.50 =         "},
    };
    for (int k = 0; k < SummaryItemCount; ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        const SummaryItem& item = summaryItems()[static_cast<std::size_t>(k)];
        EXPECT_EQ(item.row, expected[k].row);
        EXPECT_EQ(item.day, expected[k].day);
        EXPECT_EQ(item.dimension, expected[k].dimension);
        EXPECT_EQ(item.weight.toLongDouble(), expected[k].weight);
        EXPECT_EQ(item.label.size(), 11u);
        EXPECT_EQ(cp852::toUtf8(item.label), expected[k].label);
        EXPECT_EQ(weightText(item).bytes(), expected[k].weightText);
    }
}

// Every shown dimension of every day has its own value, so an item that read
// another day or dimension would show a wrong number; test points (5 on day 1)
// appear on no line.
//   maxima: day 1 time 66 / tasks 34; day 2 capture 60 / tasks 40;
//           day 3 time 66 / tasks 20; day 4 time 30 / capture 700 / tasks 30;
//           frame game 100
class SummaryItemValues : public ::testing::Test {
protected:
    void SetUp() override {
        comp.teamCount = 1;
        comp.dayMaxima[1] = {66, 34, 0, 0};
        comp.dayMaxima[2] = {0, 40, 0, 60};
        comp.dayMaxima[3] = {66, 20, 0, 0};
        comp.dayMaxima[4] = {30, 30, 0, 700};
        comp.frameGameMax = points(100);
        TeamRecord& team = comp.teams[1];
        setDay(team, 1, 52.8L, 20, 5, 1);
        setDay(team, 2, 2, 30, 0, 45.5L);
        setDay(team, 3, 40, 12.5L, 0, 3);
        setDay(team, 4, 25, 10.25L, 0, 600);
        team.frameGamePoints = points(30);
    }

    static void setDay(TeamRecord& team, int d, long double time, long double tasks, long double test,
                       long double capture) {
        DayScore& s = team.scores[static_cast<std::size_t>(d)];
        s.timePoints = points(time);
        s.tasksPoints = points(tasks);
        s.testPoints = points(test);
        s.capturePoints = points(capture);
    }

    Competition comp;
};

TEST_F(SummaryItemValues, BroughtWeightedAndMaximumTexts) {
    struct Expected {
        const char* brought;
        const char* weighted;
        const char* maximum;
    };
    const Expected expected[SummaryItemCount] = {
        {" 52.800", " 52.800", " 66.0"},  // day 1 time
        {" 20.000", " 20.000", " 34.0"},  // day 1 tasks
        {" 45.500", " 45.500", " 60.0"},  // day 2 capture
        {" 30.000", " 30.000", " 40.0"},  // day 2 tasks
        {" 40.000", " 60.000", " 99.0"},  // day 3 time: 40 x 1.5, 66 x 1.5
        {" 12.500", " 18.750", " 30.0"},  // day 3 tasks: 12.5 x 1.5, 20 x 1.5
        {" 25.000", " 25.000", " 30.0"},  // day 4 time
        {"600.000", "600.000", "700.0"},  // day 4 capture
        {" 10.250", " 10.250", " 30.0"},  // day 4 tasks
        {" 30.000", " 15.000", " 50.0"},  // frame game: 30 x 0.5, 100 x 0.5
    };
    for (int k = 0; k < SummaryItemCount; ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        const SummaryItemTexts texts = summaryItemTexts(comp, 1, summaryItems()[static_cast<std::size_t>(k)]);
        EXPECT_EQ(texts.brought.bytes(), expected[k].brought);
        EXPECT_EQ(texts.weighted.bytes(), expected[k].weighted);
        EXPECT_EQ(texts.maximum.bytes(), expected[k].maximum);
    }
}

TEST_F(SummaryItemValues, WeightedValuesAreTheProducts) {
    const auto& items = summaryItems();
    const TeamRecord& team = comp.teams[1];
    EXPECT_EQ(weightedPoints(team, items[4]).value(), 60.0L);
    EXPECT_EQ(weightedPoints(team, items[5]).value(), 18.75L);
    EXPECT_EQ(weightedPoints(team, items[9]).value(), 15.0L);
    EXPECT_EQ(weightedMaximum(comp, items[4]).value(), 99.0L);
    EXPECT_EQ(weightedMaximum(comp, items[9]).value(), 50.0L);
    EXPECT_EQ(&broughtPoints(team, items[9]), &team.frameGamePoints);
}

// A maximum of 1000 or more is cut by the 7-column points text and again to
// 5 columns: day 3 time maximum 700 weighs 1050, "1050.000" -> "1050.00" ->
// "1050.".
TEST_F(SummaryItemValues, LargeWeightedMaximumIsCutToFiveColumns) {
    comp.dayMaxima[3].timeMax = 700;
    EXPECT_EQ(summaryItemTexts(comp, 1, summaryItems()[4]).maximum.bytes(), "1050.");
}

// The 5 columns of a weighted maximum hold a whole part of five digits; a
// wider one shows as "*****", not as its first five digits. Day 3 weighs
// 1.5: 66666 gives 99999, 66667 gives 100000.5.
TEST_F(SummaryItemValues, WeightedMaximumWiderThanFiveColumnsShowsAsStars) {
    struct Case {
        int day;
        std::int32_t timeMax;
        const char* shown;
    };
    const Case cases[] = {
        {1, 99999, "99999"}, {1, 100000, "*****"}, {3, 66666, "99999"}, {3, 66667, "*****"}, {4, 16777215, "*****"},
    };
    for (const Case& c : cases) {
        comp.dayMaxima[static_cast<std::size_t>(c.day)].timeMax = c.timeMax;
        const SummaryItem& item = c.day == 1 ? summaryItems()[0] : c.day == 3 ? summaryItems()[4] : summaryItems()[6];
        EXPECT_EQ(summaryItemTexts(comp, 1, item).maximum.bytes(), c.shown) << "day " << c.day << ", " << c.timeMax;
    }
}

// Brought and weighted points whose whole part needs more than 7 columns.
TEST_F(SummaryItemValues, PointsWiderThanSevenColumnsShowAsStars) {
    comp.teams[1].scores[3].timePoints = points(9999999.0L);  // weighs 14999998.5
    comp.teams[1].frameGamePoints = points(-20000000.0L);     // weighs -10000000
    const SummaryItemTexts day3 = summaryItemTexts(comp, 1, summaryItems()[4]);
    EXPECT_EQ(day3.brought.bytes(), "9999999");
    EXPECT_EQ(day3.weighted.bytes(), "*******");
    const SummaryItemTexts frame = summaryItemTexts(comp, 1, summaryItems()[9]);
    EXPECT_EQ(frame.brought.bytes(), "*******");
    EXPECT_EQ(frame.weighted.bytes(), "*******");
}

// The product is formed in extended precision and rounded once when it is
// stored: 1 + 2^-39 (the smallest step above 1) times 1.5 is
// 1.5 + 2^-39 + 2^-40, half a step above 1.5 + 2^-39, which rounds away
// from zero to 1.5 + 2^-38.
TEST_F(SummaryItemValues, ProductIsRoundedToRealSixOnce) {
    const long double step = std::ldexp(1.0L, -39);
    comp.teams[1].scores[3].timePoints = points(1.0L + step);
    ASSERT_EQ(comp.teams[1].scores[3].timePoints.value(), 1.0L + step);
    EXPECT_EQ(weightedPoints(comp.teams[1], summaryItems()[4]).value(), 1.5L + 2 * step);
}

TEST(SummaryTotal, TotalOutOfHundredIsTheTotalDividedByFive) {
    TeamRecord team;
    team.totalPoints = points(500);
    EXPECT_EQ(totalOutOfHundred(team).value(), 100.0L);
    team.totalPoints = points(118.75L);
    EXPECT_EQ(totalOutOfHundred(team).value(), 23.75L);
}

}  // namespace
}  // namespace zk
