// The derived values the data entry stores (computeDerivedValues): which
// running times are derived from the three clock times, and the points,
// totals and places of a small competition. Expected values worked out by
// hand from the scoring rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "data/competition.h"
#include "results/derived_values.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::points;

long double value(const Real6& stored) { return stored.extended().toLongDouble(); }

// A running time already stored, which stays when the clock times are not
// all acceptable.
constexpr const char* StoredRunTime = "01:02:03";
constexpr std::int32_t StoredRunSeconds = 3723;

struct RunTimeCase {
    const char* name;
    const char* start;
    const char* finish;
    const char* wait;
    const char* runTime;  // after the step
    std::int32_t runSeconds;
};

// Start 08:00:00 and 10 minutes' wait, so the running time is the finish
// minus 08:10:00; a time the day sheet's field refuses (hours above 48, a
// minute or second above 59, a missing column, a short text) keeps the
// stored running time.
const RunTimeCase runTimeCases[] = {
    {"AllThreeAcceptable", "08:00:00", "09:00:00", "00:10:00", "00:50:00", 3000},
    {"LatestFinish", "08:00:00", "48:00:00", "00:10:00", "39:50:00", 143400},
    {"NoWait", "08:00:00", "09:40:00", "00:00:00", "01:40:00", 6000},
    {"FinishPastTheLatestTime", "08:00:00", "48:00:01", "00:10:00", StoredRunTime, StoredRunSeconds},
    {"FinishMinuteOutOfRange", "08:00:00", "09:60:00", "00:10:00", StoredRunTime, StoredRunSeconds},
    {"FinishWithOneHourDigit", "08:00:00", "9:00:00", "00:10:00", StoredRunTime, StoredRunSeconds},
    {"FinishEmpty", "08:00:00", "", "00:10:00", StoredRunTime, StoredRunSeconds},
    {"StartWithoutSeconds", "08:00", "09:00:00", "00:10:00", StoredRunTime, StoredRunSeconds},
    {"WaitSecondOutOfRange", "08:00:00", "09:00:00", "00:10:60", StoredRunTime, StoredRunSeconds},
};

class DerivedRunTime : public ::testing::TestWithParam<RunTimeCase> {};

TEST_P(DerivedRunTime, IsDerivedFromThreeAcceptableTimesOnly) {
    const RunTimeCase& c = GetParam();
    auto competition = std::make_unique<Competition>();
    competition->teamCount = 1;
    for (int d = 1; d <= Days; ++d) {
        DayEntry& entry = competition->teams[1].days[d];
        entry.startTime = c.start;
        entry.finishTime = c.finish;
        entry.waitTime = c.wait;
        entry.runTime = StoredRunTime;
        entry.runSeconds = StoredRunSeconds;
    }
    computeDerivedValues(*competition);
    for (int d = 1; d <= Days; ++d) {
        const DayEntry& entry = competition->teams[1].days[d];
        EXPECT_EQ(std::string(entry.runTime.view()), c.runTime) << "day " << d;
        EXPECT_EQ(entry.runSeconds, c.runSeconds) << "day " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DerivedRunTime, ::testing::ValuesIn(runTimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three teams on day 1 (maxima: time 50, tasks 50; no Vétel rule), the
// other days without maxima, a frame game of 40 points:
//   A: 08:00:00 to 09:00:00, 10 minutes' wait: 3000 s; 20 tasks; frame 30
//   B: 08:00:00 to 09:40:00, no wait: 6000 s; 10 tasks; frame 15
//   C: a finish of "25:99:00", so its stored 02:00:00 (7200 s) stays; no
//      tasks; no frame game result.
// The best time is A's 3000 s, the most tasks A's 20, the best frame game
// A's 30. Time points 50 × 3000 / run: A 50, B 25, C 20.8333...; tasks
// points 50 × tasks / 20: A 50, B 25, C 0. Frame game 40 × result / 30: A 40,
// B 20, C 0. Totals: day 1 + 0.5 × frame game: A 120, B 60, C 20.8333...
TEST(DerivedValues, ScoresPlacesAndTotalsOfASmallCompetition) {
    auto competition = std::make_unique<Competition>();
    Competition& c = *competition;
    c.teamCount = 3;
    c.dayMaxima[1].timeMax = 50;
    c.dayMaxima[1].tasksMax = 50;
    c.frameGameMax = points(40);
    struct Team {
        const char* finish;
        const char* wait;
        std::uint16_t tasks;
        std::uint16_t frame;
    };
    const Team teams[] = {{"09:00:00", "00:10:00", 20, 30}, {"09:40:00", "00:00:00", 10, 15}, {"25:99:00", "00:00:00", 0, 0}};
    for (int t = 1; t <= 3; ++t) {
        TeamRecord& record = c.teams[t];
        DayEntry& day1 = record.days[1];
        day1.startTime = "08:00:00";
        day1.finishTime = teams[t - 1].finish;
        day1.waitTime = teams[t - 1].wait;
        day1.runTime = "02:00:00";
        day1.runSeconds = 7200;
        day1.tasksResult = teams[t - 1].tasks;
        record.frameGameResult = teams[t - 1].frame;
    }

    computeDerivedValues(c);

    EXPECT_EQ(c.teams[1].days[1].runSeconds, 3000);
    EXPECT_EQ(c.teams[2].days[1].runSeconds, 6000);
    EXPECT_EQ(c.teams[3].days[1].runSeconds, 7200);
    EXPECT_EQ(c.dayBests[1].bestSeconds, 3000);

    struct Expected {
        long double time, tasks, day, frame, total;
        int dayPlace, overallPlace;
    };
    const Expected expected[] = {
        {50, 50, 100, 40, 120, 1, 1},
        {25, 25, 50, 20, 60, 2, 2},
        {50.0L * 3000 / 7200, 0, 50.0L * 3000 / 7200, 0, 50.0L * 3000 / 7200, 3, 3},
    };
    for (int t = 1; t <= 3; ++t) {
        const TeamRecord& record = c.teams[t];
        const Expected& e = expected[t - 1];
        SCOPED_TRACE("team " + std::to_string(t));
        EXPECT_NEAR(value(record.scores[1].timePoints), e.time, 1e-9L);
        EXPECT_NEAR(value(record.scores[1].tasksPoints), e.tasks, 1e-9L);
        EXPECT_NEAR(value(record.scores[1].dayPoints), e.day, 1e-9L);
        EXPECT_NEAR(value(record.frameGamePoints), e.frame, 1e-9L);
        EXPECT_NEAR(value(record.totalPoints), e.total, 1e-9L);
        EXPECT_EQ(record.days[1].dayPlace, e.dayPlace);
        EXPECT_EQ(record.overallPlace, e.overallPlace);
    }
}

}  // namespace
}  // namespace zk
