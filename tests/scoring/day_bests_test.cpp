#include <gtest/gtest.h>

#include <vector>

#include "scoring/day_scores.h"
#include "support/day_results.h"

namespace zk {
namespace {

using test::Results;

struct BestsCase {
    const char* name;
    int day;
    std::uint8_t dayVetel;
    std::vector<Results> teams;
    DayBests expected;
};

TEST(DayBests, FollowTheSlotOneStartAndTheVetelRule) {
    const BestsCase cases[] = {
        {"no Vetel rule: the shortest time, slot 1 included",
         1, 0, {{.runSeconds = 5000}, {.runSeconds = 4000}, {.runSeconds = 0}, {.runSeconds = 4500}},
         {4000, 0, 0, 0}},
        {"no Vetel rule, slot 1 has the shortest time",
         3, 0, {{.runSeconds = 3000}, {.runSeconds = 4000}},
         {3000, 0, 0, 0}},
        {"no Vetel rule, slot 1 without a time: the shortest time of the others",
         2, 0, {{.runSeconds = 0}, {.runSeconds = 4500}, {.runSeconds = 3600}},
         {3600, 0, 0, 0}},
        {"no Vetel rule, slot 1's time beyond 48 hours starts the search",
         4, 0, {{.runSeconds = 200000}, {.runSeconds = 190000}, {.runSeconds = 0}},
         {190000, 0, 0, 0}},
        {"nobody has a time",
         1, 0, {{}, {}, {}},
         {172800, 0, 0, 0}},
        {"Vetel rule: only teams with the day's value set the time, slot 1 does not start it",
         2, 3, {{.runSeconds = 5000, .vetel = 3}, {.runSeconds = 3000, .vetel = 4}, {.runSeconds = 4000, .vetel = 3},
                {.runSeconds = 2000, .vetel = 0}},
         {4000, 0, 0, 0}},
        {"Vetel rule, slot 1 with the day's value and the shortest time",
         1, 3, {{.runSeconds = 3500, .vetel = 3}, {.runSeconds = 4000, .vetel = 3}},
         {3500, 0, 0, 0}},
        {"Vetel rule, no team with the day's value has a time",
         3, 3, {{.runSeconds = 3000, .vetel = 2}, {.runSeconds = 0, .vetel = 3}, {.runSeconds = 2500, .vetel = 4}},
         {172800, 0, 0, 0}},
        {"result bests are maxima over every team, whatever its flags or Vetel value",
         2, 3, {{.vetel = 3, .tasks = 5, .test = 9, .capture = 1},
                {.vetel = 1, .tasks = 17, .test = 2, .capture = 0, .disqualified = 1},
                {.vetel = 3, .tasks = 3, .test = 4, .capture = 65535, .completed = 0}},
         {172800, 17, 9, 65535}},
        {"result bests start from slot 1",
         4, 0, {{.tasks = 40, .test = 30, .capture = 20}, {.tasks = 10, .test = 31, .capture = 5}},
         {172800, 40, 31, 20}},
        {"empty table: the fresh record of slot 1",
         1, 0, {},
         {172800, 0, 0, 0}},
        {"empty table with a Vetel rule",
         2, 5, {},
         {172800, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto competition = std::make_unique<Competition>();
        competition->dayVetel[c.day] = c.dayVetel;
        for (std::size_t i = 0; i < c.teams.size(); ++i) {
            test::setResults(*competition, static_cast<int>(i) + 1, c.day, c.teams[i]);
        }
        competition->teamCount = static_cast<std::uint8_t>(c.teams.size());
        computeDayBests(*competition, c.day);
        const DayBests& b = competition->dayBests[c.day];
        EXPECT_EQ(b.bestSeconds, c.expected.bestSeconds) << c.name;
        EXPECT_EQ(b.bestTasks, c.expected.bestTasks) << c.name;
        EXPECT_EQ(b.bestTest, c.expected.bestTest) << c.name;
        EXPECT_EQ(b.bestCapture, c.expected.bestCapture) << c.name;
    }
}

TEST(DayBests, LookOnlyAtTheGivenDayAndTheTeamsOfTheTable) {
    auto competition = test::competitionWith(2, {{.runSeconds = 4000, .tasks = 8}, {.runSeconds = 3000, .tasks = 9}});
    test::setResults(*competition, 1, 3, {.runSeconds = 100, .tasks = 500});  // another day
    test::setResults(*competition, 3, 2, {.runSeconds = 10, .tasks = 900});   // beyond teamCount
    competition->dayBests[2].bestSeconds = 1;  // a stale value is not a start
    computeDayBests(*competition, 2);
    EXPECT_EQ(competition->dayBests[2].bestSeconds, 3000);
    EXPECT_EQ(competition->dayBests[2].bestTasks, 9);
    EXPECT_EQ(competition->dayBests[3].bestSeconds, 0);  // untouched
}

}  // namespace
}  // namespace zk
