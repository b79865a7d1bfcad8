// The team day sheet's values without a screen: two teams on one day, the
// sheet's team scored against the day's bests, placed against the other
// team's points (recomputed only when a panel asked for it), and its warning.
// Expected values worked out by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "data/competition.h"
#include "results/day_sheet_values.h"
#include "support/day_results.h"

namespace zk {
namespace {

using test::points;

using test::Results;

// A team's entry of the day as the result panels leave it, and its day
// points as an earlier computation left them.
struct TeamDay {
    Results results;
    long double storedDayPoints;
};

struct ExpectedDimension {
    bool shown;
    std::int32_t own;
    std::int32_t best;
    long double points;
    std::int32_t maximum;
};

struct ValuesCase {
    const char* name;
    int day;
    DayMaxima maxima;  // time, tasks, test, capture
    std::uint8_t dayVetel;
    TeamDay alfa;  // team 1
    TeamDay beta;  // team 2
    int team;      // the sheet's team
    bool recomputeNeeded;
    ExpectedDimension time;
    ExpectedDimension capture;
    ExpectedDimension tasks;
    ExpectedDimension test;
    long double dayPoints;
    int place;
    DaySheetWarning warning;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

using W = DaySheetWarning;

// Day 1, maxima 40 (time), 30 (tasks), 5 (test), 25 (capture), no Vétel rule.
//   Alfa: 13520 s, tasks 17, test 8, capture 12; stale stored day points 99.
//   Béta: 10800 s, tasks 10, test 10, capture 20.
// Bests 10800, capture 20, tasks 17, test 10. Béta with full distance:
// 40/10800*10800 = 40, 25/20*20 = 25, 30/17*10 = 17.647, 5/10*10 = 5.
// Alfa recomputed: 40/13520*10800 + 25/20*12 + 30 + 5/10*8 = 80.953.
constexpr DayMaxima DayOne{40, 30, 5, 25};
constexpr TeamDay AlfaDayOne{{13520, 0, 17, 8, 12, 1, 0}, 99};
constexpr TeamDay BetaFull{{10800, 0, 10, 10, 20, 1, 0}, 0};
constexpr TeamDay BetaPartial{{10800, 0, 10, 10, 20, 0, 0}, 0};
constexpr TeamDay BetaDisqualified{{10800, 0, 10, 10, 20, 1, 1}, 0};
constexpr TeamDay BetaDisqualifiedPartial{{10800, 0, 10, 10, 20, 0, 1}, 0};
constexpr long double BetaTasks = 30.0L / 17 * 10;

// Day 3 with Vétel rule 3, maxima 66 (time) and 34 (tasks).
//   Alfa: Vétel 3, 3600 s, no tasks.  Béta: Vétel 2, 3000 s, tasks 17.
// Béta's faster time does not set the best: bestSeconds 3600. Béta's time
// points: 66/3000*3600 * (2/3)^2 = 35.2; tasks 34/17*17 = 34; 69.2 in all,
// more than Alfa's 66, but Alfa's higher Vétel value puts it ahead.
constexpr DayMaxima VetelDay{66, 34, 0, 0};
constexpr TeamDay AlfaVetel3{{3600, 3, 0, 0, 0, 1, 0}, 0};
constexpr TeamDay BetaVetel2{{3000, 2, 17, 0, 0, 1, 0}, 0};

// Tasks only (maximum 100): both teams 20 tasks, 100 points each; Béta has
// the shorter time (3000 s against 3600 s), which separates them on days 2
// and 4 only.
constexpr DayMaxima TasksOnly{0, 100, 0, 0};
constexpr TeamDay AlfaTie{{3600, 0, 20, 0, 0, 1, 0}, 0};
constexpr TeamDay BetaTie{{3000, 0, 20, 0, 0, 1, 0}, 0};

const ValuesCase cases[] = {
    {"FullDistanceAfterTheRecompute", 1, DayOne, 0, AlfaDayOne, BetaFull, 2, true,
     {true, 10800, 10800, 40, 40}, {true, 20, 20, 25, 25}, {true, 10, 17, BetaTasks, 30}, {true, 10, 10, 5, 5},
     40 + 25 + BetaTasks + 5, 1, W::None},
    // Without the recompute Alfa's stale 99 stands and is ahead.
    {"FullDistanceAgainstStalePoints", 1, DayOne, 0, AlfaDayOne, BetaFull, 2, false,
     {true, 10800, 10800, 40, 40}, {true, 20, 20, 25, 25}, {true, 10, 17, BetaTasks, 30}, {true, 10, 10, 5, 5},
     40 + 25 + BetaTasks + 5, 2, W::None},
    // A partial distance halves all four points.
    {"PartialDistance", 1, DayOne, 0, AlfaDayOne, BetaPartial, 2, true,
     {true, 10800, 10800, 20, 40}, {true, 20, 20, 12.5L, 25}, {true, 10, 17, BetaTasks / 2, 30},
     {true, 10, 10, 2.5L, 5}, 20 + 12.5L + BetaTasks / 2 + 2.5L, 2, W::PartialDistance},
    // Disqualification keeps the four points and gives no day points.
    {"Disqualified", 1, DayOne, 0, AlfaDayOne, BetaDisqualified, 2, true,
     {true, 10800, 10800, 40, 40}, {true, 20, 20, 25, 25}, {true, 10, 17, BetaTasks, 30}, {true, 10, 10, 5, 5},
     0, 2, W::Disqualified},
    // Disqualified over a partial distance: only the disqualification warns.
    {"DisqualifiedOverAPartialDistance", 1, DayOne, 0, AlfaDayOne, BetaDisqualifiedPartial, 2, true,
     {true, 10800, 10800, 20, 40}, {true, 20, 20, 12.5L, 25}, {true, 10, 17, BetaTasks / 2, 30},
     {true, 10, 10, 2.5L, 5}, 0, 2, W::Disqualified},
    {"VetelValueBelowTheDays", 3, VetelDay, 3, AlfaVetel3, BetaVetel2, 2, true,
     {true, 3000, 3600, 35.2L, 66}, {false, 0, 0, 0, 0}, {true, 17, 17, 34, 34}, {false, 0, 0, 0, 0},
     35.2L + 34, 2, W::None},
    {"VetelValueOfTheDay", 3, VetelDay, 3, AlfaVetel3, BetaVetel2, 1, true,
     {true, 3600, 3600, 66, 66}, {false, 0, 0, 0, 0}, {true, 0, 17, 0, 34}, {false, 0, 0, 0, 0},
     66, 1, W::None},
    // Equal day points: on day 2 the shorter time is ahead, on day 1 the
    // place is shared. The running time has no row, yet its best is taken.
    {"EqualPointsOnDay2", 2, TasksOnly, 0, AlfaTie, BetaTie, 1, true,
     {false, 3600, 3000, 0, 0}, {false, 0, 0, 0, 0}, {true, 20, 20, 100, 100}, {false, 0, 0, 0, 0},
     100, 2, W::None},
    {"EqualPointsOnDay1", 1, TasksOnly, 0, AlfaTie, BetaTie, 1, true,
     {false, 3600, 3000, 0, 0}, {false, 0, 0, 0, 0}, {true, 20, 20, 100, 100}, {false, 0, 0, 0, 0},
     100, 1, W::None},
    // No maximum: no row and no points; equal day points share the place.
    {"NoMaxima", 1, DayMaxima{0, 0, 0, 0}, 0, AlfaDayOne, BetaFull, 2, true,
     {false, 10800, 10800, 0, 0}, {false, 20, 20, 0, 0}, {false, 10, 17, 0, 0}, {false, 10, 10, 0, 0},
     0, 1, W::None},
};

void enter(Competition& comp, int team, int day, const TeamDay& t) {
    test::setResults(comp, team, day, t.results);
    comp.teams[team].scores[day].dayPoints = points(t.storedDayPoints);
}

void expectDimension(const char* what, const SheetDimension& actual, const ExpectedDimension& expected) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.shown, expected.shown);
    EXPECT_EQ(actual.own, expected.own);
    EXPECT_EQ(actual.best, expected.best);
    EXPECT_NEAR(actual.points.value(), expected.points, 1e-9L);
    EXPECT_EQ(actual.maximum, expected.maximum);
}

class DaySheetValuesTest : public ::testing::TestWithParam<ValuesCase> {};

TEST_P(DaySheetValuesTest, OwnBestPointsMaximumTotalPlaceWarning) {
    const ValuesCase& c = GetParam();
    Competition comp;
    comp.teamCount = 2;
    comp.dayMaxima[c.day] = c.maxima;
    comp.dayVetel[c.day] = c.dayVetel;
    enter(comp, 1, c.day, c.alfa);
    enter(comp, 2, c.day, c.beta);

    const DaySheetValues v = computeDaySheetValues(comp, c.team, c.day, c.recomputeNeeded);

    expectDimension("time", v.time, c.time);
    expectDimension("capture", v.capture, c.capture);
    expectDimension("tasks", v.tasks, c.tasks);
    expectDimension("test", v.test, c.test);
    EXPECT_NEAR(v.dayPoints.value(), c.dayPoints, 1e-9L);
    EXPECT_EQ(v.place, c.place);
    EXPECT_EQ(v.warning, c.warning);
    // The place stays with the team.
    EXPECT_EQ(comp.teams[c.team].days[c.day].dayPlace, c.place);
}

INSTANTIATE_TEST_SUITE_P(Cases, DaySheetValuesTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The running time has a row only with a positive maximum, the other
// dimensions with any maximum but 0.
TEST(ShownDimensions, ByTheMaxima) {
    struct Case {
        DayMaxima maxima;  // time, tasks, test, capture
        ShownDimensions shown;
    };
    const Case shownCases[] = {
        {{0, 0, 0, 0}, {false, false, false, false}},
        {{66, 34, 0, 0}, {true, false, true, false}},
        {{-1, 0, 5, 25}, {false, true, false, true}},
        {{1, 1, 1, 1}, {true, true, true, true}},
    };
    for (const Case& c : shownCases) {
        const ShownDimensions s = shownOn(c.maxima);
        SCOPED_TRACE("time maximum " + std::to_string(c.maxima.timeMax));
        EXPECT_EQ(s.time, c.shown.time);
        EXPECT_EQ(s.capture, c.shown.capture);
        EXPECT_EQ(s.tasks, c.shown.tasks);
        EXPECT_EQ(s.test, c.shown.test);
    }
}

// Day 4's frame game: the best over the teams, then the shown team's points,
// 100 × result ÷ best; the other team's stored points stay as they were.
struct FrameGameCase {
    std::uint16_t alfaResult;
    std::uint16_t betaResult;
    int team;
    std::uint16_t best;
    long double points;
};

class FrameGameValuesTest : public ::testing::TestWithParam<FrameGameCase> {};

TEST_P(FrameGameValuesTest, BestThenTheTeamsPoints) {
    const FrameGameCase& c = GetParam();
    Competition comp;
    comp.teamCount = 2;
    comp.teams[1].frameGameResult = c.alfaResult;
    comp.teams[2].frameGameResult = c.betaResult;
    comp.teams[1].frameGamePoints = points(7);
    comp.teams[2].frameGamePoints = points(7);
    comp.frameGameBest = 9;

    const FrameGameValues v = computeFrameGameValues(comp, c.team);

    EXPECT_EQ(v.best, c.best);
    EXPECT_NEAR(v.points.value(), c.points, 1e-9L);
    EXPECT_EQ(comp.teams[3 - c.team].frameGamePoints, points(7));
}

INSTANTIATE_TEST_SUITE_P(Results, FrameGameValuesTest,
                         ::testing::Values(FrameGameCase{0, 0, 1, 0, 0}, FrameGameCase{250, 100, 1, 250, 100},
                                           FrameGameCase{250, 100, 2, 250, 40}, FrameGameCase{0, 30, 1, 30, 0}));

}  // namespace
}  // namespace zk
