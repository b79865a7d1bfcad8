#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scoring/day_scores.h"
#include "support/day_results.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::hexBytes;
using test::Results;

constexpr const char* kZero = "00 00 00 00 00 00";

class DayScore : public ::testing::Test {
protected:
    void setUpDay(int day, DayMaxima maxima, std::uint8_t dayVetel, std::initializer_list<Results> teams) {
        competition = test::competitionWith(day, teams);
        competition->dayMaxima[day] = maxima;
        competition->dayVetel[day] = dayVetel;
    }
    const zk::DayScore& score(int team, int day) const { return competition->teams[team].scores[day]; }

    std::unique_ptr<Competition> competition;
};

// timeMax 66, bestSeconds 3600, 4500 s with matching Vétel value: 52.8 time
// points, 26.4 with partial completion; tasksMax 34, bestTasks 17, result 10:
// 20 tasks points (10 with partial completion).
TEST_F(DayScore, WorkedExampleOfTimeAndTasksPoints) {
    setUpDay(1, {66, 34, 0, 0}, 0,
             {{.runSeconds = 3600, .tasks = 17}, {.runSeconds = 4500, .tasks = 10},
              {.runSeconds = 4500, .tasks = 10, .completed = 0}});
    computeDay(*competition, 1);

    EXPECT_EQ(hexBytes(score(2, 1).timePoints), "86 33 33 33 33 53");    // 52.8
    EXPECT_EQ(hexBytes(score(2, 1).tasksPoints), "85 00 00 00 00 20");   // 20
    EXPECT_EQ(hexBytes(score(2, 1).dayPoints), "87 9A 99 99 99 11");     // 72.8
    EXPECT_EQ(hexBytes(score(3, 1).timePoints), "85 33 33 33 33 53");    // 26.4
    EXPECT_EQ(hexBytes(score(3, 1).tasksPoints), "84 00 00 00 00 20");   // 10
    EXPECT_EQ(hexBytes(score(3, 1).dayPoints), "86 9A 99 99 99 11");     // 36.4
    // The best team of each dimension gets the maximum.
    EXPECT_EQ(hexBytes(score(1, 1).timePoints), "87 00 00 00 00 04");    // 66
    EXPECT_EQ(hexBytes(score(1, 1).tasksPoints), "86 00 00 00 00 08");   // 34
    EXPECT_EQ(hexBytes(score(1, 1).dayPoints), "87 00 00 00 00 48");     // 100
}

// A team with Vétel value 2 on a day whose Vétel value is 3: q = 4/9, held as
// a Real6. With timeMax 1 and one second for both teams its time points are q.
TEST_F(DayScore, VetelFactorIsTheSquaredRatioHeldAsReal6) {
    setUpDay(2, {1, 0, 0, 0}, 3,
             {{.runSeconds = 1, .vetel = 3}, {.runSeconds = 1, .vetel = 2}, {.runSeconds = 1, .vetel = 4},
              {.runSeconds = 1, .vetel = 0}});
    computeDay(*competition, 2);
    EXPECT_EQ(hexBytes(score(1, 2).timePoints), "81 00 00 00 00 00");  // q = 1
    EXPECT_EQ(hexBytes(score(2, 2).timePoints), "7F 8E E3 38 8E 63");  // q = 4/9
    EXPECT_EQ(hexBytes(score(3, 2).timePoints), "81 8E E3 38 8E 63");  // q = 16/9, above 1
    EXPECT_EQ(hexBytes(score(4, 2).timePoints), kZero);                // q = 0
}

struct FactorCase {
    const char* name;
    std::uint8_t dayVetel;
    std::vector<Results> teams;
    int team;  // the team whose points are checked
    const char* time;
    const char* tasks;
    const char* test;
    const char* capture;
    const char* day;
};

// Maxima 66, 10, 12, 12 on day 3.
TEST_F(DayScore, FactorsAndGuardsAgainstDivisionByZero) {
    const FactorCase cases[] = {
        {"no Vetel rule: q is 1 whatever the team's value", 0,
         {{.runSeconds = 4000, .vetel = 9, .tasks = 20, .test = 8, .capture = 3}},
         1, "87 00 00 00 00 04", "84 00 00 00 00 20", "84 00 00 00 00 40", "84 00 00 00 00 40",
         "87 00 00 00 00 48"},  // 66, 10, 12, 12, 100
        {"partial distance halves all four points", 0,
         {{.runSeconds = 4000, .tasks = 20, .test = 8, .capture = 3, .completed = 0}},
         1, "86 00 00 00 00 04", "83 00 00 00 00 20", "83 00 00 00 00 40", "83 00 00 00 00 40",
         "86 00 00 00 00 48"},  // 33, 5, 6, 6, 50
        {"disqualified: the four points stay, the day points are 0", 0,
         {{.runSeconds = 4000, .tasks = 20, .test = 8, .capture = 3, .disqualified = 1}},
         1, "87 00 00 00 00 04", "84 00 00 00 00 20", "84 00 00 00 00 40", "84 00 00 00 00 40", kZero},
        {"no time: 0 time points", 0,
         {{.runSeconds = 4000, .tasks = 20}, {.runSeconds = 0, .tasks = 10}},
         2, kZero, "83 00 00 00 00 20", kZero, kZero, "83 00 00 00 00 20"},  // tasks 5
        {"nobody has a result: every best is 0 and so is every point", 0,
         {{}, {}},
         2, kZero, kZero, kZero, kZero, kZero},
        {"Vetel rule, nobody with the day's value has a time: best 172800", 3,
         {{.runSeconds = 7200, .vetel = 2, .completed = 0}, {.runSeconds = 0, .vetel = 3}},
         1, "89 00 00 00 00 30", kZero, kZero, kZero, "89 00 00 00 00 30"},  // 66 * 172800 / 7200 * 4/9 / 2 = 352
        {"a faster team with another Vetel value exceeds the maximum", 3,
         {{.runSeconds = 4000, .vetel = 3}, {.runSeconds = 3000, .vetel = 4}},
         2, "88 72 1C C7 71 1C", kZero, kZero, kZero, "88 72 1C C7 71 1C"},  // 88 * 16/9 = 156.44
        {"a faster team with the day's Vetel value gets the maximum", 3,
         {{.runSeconds = 4000, .vetel = 3}, {.runSeconds = 3000, .vetel = 3}},
         2, "87 00 00 00 00 04", kZero, kZero, kZero, "87 00 00 00 00 04"},
    };
    for (const auto& c : cases) {
        competition = std::make_unique<Competition>();
        competition->dayMaxima[3] = {66, 10, 12, 12};
        competition->dayVetel[3] = c.dayVetel;
        for (std::size_t i = 0; i < c.teams.size(); ++i) {
            test::setResults(*competition, static_cast<int>(i) + 1, 3, c.teams[i]);
        }
        competition->teamCount = static_cast<std::uint8_t>(c.teams.size());
        computeDay(*competition, 3);
        const zk::DayScore& s = score(c.team, 3);
        EXPECT_EQ(hexBytes(s.timePoints), c.time) << c.name;
        EXPECT_EQ(hexBytes(s.tasksPoints), c.tasks) << c.name;
        EXPECT_EQ(hexBytes(s.testPoints), c.test) << c.name;
        EXPECT_EQ(hexBytes(s.capturePoints), c.capture) << c.name;
        EXPECT_EQ(hexBytes(s.dayPoints), c.day) << c.name;
    }
}

// Inputs found by search on which a computation in double, in another order
// or with an unrounded Vétel factor stores a different Real6. The expected
// bytes come from an exact rational evaluation of the prescribed order with
// 64-bit rounding at each step; each case also shows that the faulty
// computation really misses them.
struct PrecisionCase {
    const char* name;
    std::int32_t timeMax;
    std::int32_t bestSeconds;
    std::int32_t runSeconds;
    std::uint8_t vetel;
    std::uint8_t dayVetel;
    std::uint8_t completed;
    const char* expected;
};

// The computations below run in the extended type, so that they give the
// same bytes on every CPU.
Extended vetelFactor(std::uint8_t vetel, std::uint8_t dayVetel) {
    if (dayVetel == 0) return Extended(1);
    const Extended r = Extended(vetel) / Extended(dayVetel);
    return Real6::fromExtended(r * r).extended();
}

std::string hexOf(Extended value) { return hexBytes(Real6::fromExtended(value)); }

TEST_F(DayScore, TimePointsFollowTheExtendedExactOrder) {
    const PrecisionCase cases[] = {
        {"double differs", 71, 6354, 27809, 0, 0, 1, "85 72 2A DD C7 01"},
        {"unrounded q differs", 47, 11081, 23659, 2, 3, 1, "84 02 C7 8D 89 1C"},
        {"multiplying first differs", 54, 9383, 11121, 1, 7, 1, "80 41 70 37 08 6E"},
        {"multiplying first differs, partial", 6, 5526, 24264, 8, 3, 0, "83 1F 31 4A 79 1B"},
    };
    for (const auto& c : cases) {
        setUpDay(4, {c.timeMax, 0, 0, 0}, c.dayVetel,
                 {{.runSeconds = c.bestSeconds, .vetel = c.dayVetel},
                  {.runSeconds = c.runSeconds, .vetel = c.vetel, .completed = c.completed}});
        computeDay(*competition, 4);
        ASSERT_EQ(competition->dayBests[4].bestSeconds, c.bestSeconds) << c.name;
        EXPECT_EQ(hexBytes(score(2, 4).timePoints), c.expected) << c.name;

        const Extended q = vetelFactor(c.vetel, c.dayVetel);
        const Extended p = c.completed ? Extended(1) : Extended::fromDouble(0.5);
        const Extended max(c.timeMax), best(c.bestSeconds), run(c.runSeconds);
        EXPECT_EQ(hexOf(max / run * best * q * p), c.expected) << c.name << ": reference";

        // q and p are exact in a double (q is a stored Real6).
        const double qd = static_cast<double>(q.toLongDouble()), pd = c.completed ? 1.0 : 0.5;
        const double inDouble = static_cast<double>(c.timeMax) / c.runSeconds * c.bestSeconds * qd * pd;
        const Extended multiplyFirst = max * best / run * q * p;
        const Extended r = c.dayVetel ? Extended(c.vetel) / Extended(c.dayVetel) : Extended(1);
        const Extended unroundedQ = max / run * best * (r * r) * p;
        EXPECT_TRUE(hexOf(Extended::fromDouble(inDouble)) != c.expected || hexOf(multiplyFirst) != c.expected ||
                    hexOf(unroundedQ) != c.expected)
            << c.name << ": the case does not tell the computations apart";
    }
    // Each kind of fault is caught by at least one case above.
    EXPECT_NE(hexBytes(static_cast<long double>(71.0 / 27809 * 6354)), "85 72 2A DD C7 01");
    const Extended r23 = Extended(2) / Extended(3);
    EXPECT_NE(hexOf(Extended(47) / Extended(23659) * Extended(11081) * (r23 * r23)), "84 02 C7 8D 89 1C");
    EXPECT_NE(hexOf(Extended(54) * Extended(9383) / Extended(11121) * vetelFactor(1, 7)), "80 41 70 37 08 6E");
}

TEST_F(DayScore, ResultPointsFollowTheExtendedExactOrder) {
    // tasksMax 94, bestTasks 4317, result 2920; the same numbers for test and
    // point capture.
    setUpDay(1, {0, 94, 94, 94}, 0,
             {{.tasks = 4317, .test = 4317, .capture = 4317}, {.tasks = 2920, .test = 2920, .capture = 2920}});
    computeDay(*competition, 1);
    EXPECT_EQ(hexBytes(score(2, 1).tasksPoints), "86 BA A3 23 53 7E");
    EXPECT_EQ(hexBytes(score(2, 1).testPoints), "86 BA A3 23 53 7E");
    EXPECT_EQ(hexBytes(score(2, 1).capturePoints), "86 BA A3 23 53 7E");
    EXPECT_EQ(hexBytes(94.0L / 4317 * 2920), "86 BA A3 23 53 7E");
    EXPECT_NE(hexBytes(static_cast<long double>(94.0 / 4317 * 2920)), "86 BA A3 23 53 7E");
}

// Four stored points whose sum, taken in double, rounds to another Real6.
TEST_F(DayScore, DayPointsSumTheStoredPointsInExtendedPrecision) {
    setUpDay(2, {}, 0, {{}});
    zk::DayScore& s = competition->teams[1].scores[2];
    const long double time = 0xa.f9c18f9c1p+10L, tasks = 0xe.46422967fp-4L, test = 0xc.e421f5cfep-6L,
                      capture = 0x9.3f7c31c9p-2L;
    s.timePoints = zk::test::points(time);
    s.tasksPoints = zk::test::points(tasks);
    s.testPoints = zk::test::points(test);
    s.capturePoints = zk::test::points(capture);
    ASSERT_EQ(s.timePoints.value(), time);  // the inputs are exact Real6 values
    ASSERT_EQ(s.capturePoints.value(), capture);

    computeDayTotal(*competition, 1, 2);
    EXPECT_EQ(hexBytes(s.dayPoints), "8E 9C 48 B8 A9 2F");
    EXPECT_EQ(hexBytes(((time + tasks) + test) + capture), "8E 9C 48 B8 A9 2F");
    const double inDouble = ((static_cast<double>(time) + static_cast<double>(tasks)) + static_cast<double>(test)) +
                            static_cast<double>(capture);
    EXPECT_NE(hexBytes(static_cast<long double>(inDouble)), "8E 9C 48 B8 A9 2F");

    // Disqualification gives 0 day points and leaves the four points.
    competition->teams[1].days[2].disqualified = 1;
    computeDayTotal(*competition, 1, 2);
    EXPECT_EQ(hexBytes(s.dayPoints), kZero);
    EXPECT_EQ(s.timePoints.value(), time);
}

TEST_F(DayScore, ComputeDayOverwritesStoredScoresOfItsDayOnly) {
    setUpDay(1, {66, 34, 0, 0}, 0, {{.runSeconds = 3600, .tasks = 17}, {.runSeconds = 0, .tasks = 0}});
    for (int team : {1, 2, 3}) {
        for (int day : {1, 2}) {
            zk::DayScore& s = competition->teams[team].scores[day];
            s.timePoints = s.tasksPoints = s.testPoints = s.capturePoints = s.dayPoints = zk::test::points(7.0L);
        }
    }
    computeDay(*competition, 1);
    EXPECT_EQ(hexBytes(score(1, 1).dayPoints), "87 00 00 00 00 48");  // 100
    EXPECT_EQ(hexBytes(score(2, 1).timePoints), kZero);
    EXPECT_EQ(hexBytes(score(2, 1).testPoints), kZero);
    EXPECT_EQ(hexBytes(score(2, 1).dayPoints), kZero);
    EXPECT_EQ(score(1, 2).dayPoints.value(), 7.0L);  // another day
    EXPECT_EQ(score(3, 1).dayPoints.value(), 7.0L);  // beyond teamCount
}

TEST_F(DayScore, EmptyTableComputesNoPoints) {
    setUpDay(3, {66, 34, 0, 0}, 0, {});
    competition->teams[1].scores[3].dayPoints = zk::test::points(7.0L);
    computeDay(*competition, 3);
    EXPECT_EQ(competition->dayBests[3].bestSeconds, 172800);
    EXPECT_EQ(score(1, 3).dayPoints.value(), 7.0L);
}

}  // namespace
}  // namespace zk
