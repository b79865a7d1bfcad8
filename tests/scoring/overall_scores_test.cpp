#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "scoring/overall_scores.h"
#include "support/day_results.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::hexBytes;

constexpr const char* kZero = "00 00 00 00 00 00";

class OverallScores : public ::testing::Test {
protected:
    // Stored day points of days 1..4 and frame game points of a team.
    void setPoints(int team, std::array<long double, 4> days, long double frame) {
        TeamRecord& t = competition->teams[team];
        for (int d = 1; d <= 4; ++d) t.scores[d].dayPoints = zk::test::points(days[d - 1]);
        t.frameGamePoints = zk::test::points(frame);
    }
    TeamRecord& team(int i) { return competition->teams[i]; }

    std::unique_ptr<Competition> competition = std::make_unique<Competition>();
};

TEST_F(OverallScores, DayThreeCountsOneAndAHalfAndTheFrameGameHalf) {
    competition->teamCount = 1;
    setPoints(1, {80, 70, 60, 90}, 40);  // 80 + 70 + 90 + 90 + 20
    computeTotal(*competition, 1);
    EXPECT_EQ(hexBytes(team(1).totalPoints), "89 00 00 00 00 2F");  // 350
}

// Stored values on which a sum in double, or partial sums stored as Real6,
// give another Real6. The expected bytes come from an exact rational
// evaluation with 64-bit rounding at each step.
TEST_F(OverallScores, TotalIsEvaluatedInExtendedPrecisionAndRoundedOnce) {
    struct Case {
        std::array<long double, 5> points;  // days 1..4, frame game
        const char* expected;
    };
    const Case cases[] = {
        {{0xe.48d6cba16p+1L, 0xf.bf1075d69p+2L, 0x9.6171310dcp+3L, 0xd.70bfb627dp-2L, 0xd.dc3d8a2ffp-9L},
         "88 2E B8 E4 7E 4F"},
        {{0x9.8ed4054c1p+3L, 0xa.4534f45a1p+2L, 0x8.1d6550f91p+3L, 0xa.a07436ac5p+2L, 0xb.d4306a9ebp-1L},
         "89 67 5E 88 31 02"},
    };
    for (const auto& c : cases) {
        const auto& [d1, d2, d3, d4, fg] = c.points;
        competition->teamCount = 1;
        setPoints(1, {d1, d2, d3, d4}, fg);
        ASSERT_EQ(team(1).frameGamePoints.value(), fg);  // exact Real6 inputs
        computeTotal(*competition, 1);
        EXPECT_EQ(hexBytes(team(1).totalPoints), c.expected);
        EXPECT_EQ(hexBytes((((d1 + d2) + d3 * 1.5L) + d4) + fg * 0.5L), c.expected);

        const auto dbl = [](long double v) { return static_cast<double>(v); };
        const double inDouble = (((dbl(d1) + dbl(d2)) + dbl(d3) * 1.5) + dbl(d4)) + dbl(fg) * 0.5;
        const auto stored = [](long double v) { return zk::test::points(v).value(); };
        const long double storedSteps = stored(stored(stored(d1 + d2) + d3 * 1.5L) + d4) + fg * 0.5L;
        EXPECT_TRUE(hexBytes(static_cast<long double>(inDouble)) != c.expected ||
                    hexBytes(storedSteps) != c.expected)
            << c.expected << ": the case does not tell the computations apart";
    }
}

TEST_F(OverallScores, ComputeTotalsCoversTheTeamsOfTheTable) {
    competition->teamCount = 2;
    setPoints(1, {10, 20, 30, 40}, 100);  // 10 + 20 + 45 + 40 + 50 = 165
    setPoints(2, {0, 0, 0, 0}, 50);       // disqualified every day: half the frame game
    setPoints(3, {1, 1, 1, 1}, 1);
    team(3).totalPoints = zk::test::points(9.0L);
    computeTotals(*competition);
    EXPECT_EQ(team(1).totalPoints.value(), 165.0L);
    EXPECT_EQ(team(2).totalPoints.value(), 25.0L);
    EXPECT_EQ(team(3).totalPoints.value(), 9.0L);  // beyond teamCount
}

TEST_F(OverallScores, FrameGameBestStartsFromSlotOne) {
    struct Case {
        int teamCount;
        std::array<std::uint16_t, 4> results;  // slots 1..4
        std::uint16_t best;
    };
    const Case cases[] = {
        {3, {5, 9, 7, 100}, 9},          // slot 4 is beyond teamCount
        {3, {12, 9, 7, 0}, 12},
        {2, {0, 65535, 0, 0}, 65535},    // unsigned comparison
        {1, {3, 50, 0, 0}, 3},
        {0, {0, 0, 0, 0}, 0},            // empty table: slot 1's fresh record
        {3, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        competition = std::make_unique<Competition>();
        competition->teamCount = static_cast<std::uint8_t>(c.teamCount);
        for (int i = 0; i < 4; ++i) team(i + 1).frameGameResult = c.results[i];
        computeFrameGameBest(*competition);
        EXPECT_EQ(competition->frameGameBest, c.best) << c.teamCount << " teams, slot 1 " << c.results[0];
    }
}

TEST_F(OverallScores, FrameGamePointsMeasureAgainstTheBest) {
    competition->teamCount = 3;
    team(1).frameGameResult = 49868;
    team(2).frameGameResult = 6663;
    team(3).frameGameResult = 0;
    computeFrameGameBest(*competition);
    for (int i = 1; i <= 3; ++i) computeFrameGamePoints(*competition, i);

    EXPECT_EQ(hexBytes(team(1).frameGamePoints), "87 00 00 00 00 48");  // the best team: 100
    EXPECT_EQ(hexBytes(team(3).frameGamePoints), kZero);
    // 100 * 6663 / 49868, in that order and in extended precision.
    EXPECT_EQ(hexBytes(team(2).frameGamePoints), "84 3D FF C6 C7 55");
    EXPECT_EQ(hexBytes(100.0L * 6663 / 49868), "84 3D FF C6 C7 55");
    EXPECT_NE(hexBytes(static_cast<long double>(100.0 * 6663 / 49868)), "84 3D FF C6 C7 55");

    // The best team adds 50 to its total.
    setPoints(1, {0, 0, 0, 0}, team(1).frameGamePoints.value());
    computeTotal(*competition, 1);
    EXPECT_EQ(team(1).totalPoints.value(), 50.0L);
}

TEST_F(OverallScores, NoFrameGameResultGivesZeroPoints) {
    competition->teamCount = 2;
    team(1).frameGamePoints = zk::test::points(40.0L);  // a value read from the file
    team(2).frameGamePoints = zk::test::points(40.0L);
    computeFrameGameBest(*competition);
    ASSERT_EQ(competition->frameGameBest, 0);
    computeFrameGamePoints(*competition, 1);
    computeFrameGamePoints(*competition, 2);
    EXPECT_EQ(hexBytes(team(1).frameGamePoints), kZero);
    EXPECT_EQ(hexBytes(team(2).frameGamePoints), kZero);
}

// Totals use the stored frame game points; a value that disagrees with the
// current results stands until the team's points are recomputed, and a
// recomputation uses the best of its moment and touches one team only.
TEST_F(OverallScores, StoredFrameGamePointsStandUntilRecomputed) {
    competition->teamCount = 2;
    setPoints(1, {10, 10, 10, 10}, 80);  // stale: the team has no result
    setPoints(2, {10, 10, 10, 10}, 80);
    team(2).frameGameResult = 20;
    computeTotals(*competition);
    EXPECT_EQ(team(1).totalPoints.value(), 85.0L);  // 10 + 10 + 15 + 10 + 40
    EXPECT_EQ(team(1).frameGamePoints.value(), 80.0L);

    computeFrameGameBest(*competition);
    computeFrameGamePoints(*competition, 1);
    EXPECT_EQ(hexBytes(team(1).frameGamePoints), kZero);
    EXPECT_EQ(team(2).frameGamePoints.value(), 80.0L);  // not recomputed
    EXPECT_EQ(team(1).totalPoints.value(), 85.0L);      // until the next total
    computeTotals(*competition);
    EXPECT_EQ(team(1).totalPoints.value(), 45.0L);
    EXPECT_EQ(team(2).totalPoints.value(), 85.0L);

    // A later, larger result does not change points already computed.
    team(1).frameGameResult = 40;
    computeFrameGameBest(*competition);
    computeFrameGamePoints(*competition, 1);
    EXPECT_EQ(team(1).frameGamePoints.value(), 100.0L);
    EXPECT_EQ(team(2).frameGamePoints.value(), 80.0L);
}

}  // namespace
}  // namespace zk
