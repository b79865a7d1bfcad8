#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scoring/placements.h"
#include "support/day_results.h"
#include "support/real6_values.h"

namespace zk {
namespace {

struct Standing {
    long double points;
    std::int32_t runSeconds = 0;
    std::uint8_t vetel = 0;
};

struct DayPlaceCase {
    const char* name;
    int day;
    std::uint8_t dayVetel;
    std::vector<Standing> teams;
    std::vector<int> places;
};

std::unique_ptr<Competition> standings(const DayPlaceCase& c) {
    auto competition = std::make_unique<Competition>();
    competition->dayVetel[c.day] = c.dayVetel;
    for (std::size_t i = 0; i < c.teams.size(); ++i) {
        TeamRecord& t = competition->teams[i + 1];
        t.scores[c.day].dayPoints = zk::test::points(c.teams[i].points);
        t.days[c.day].runSeconds = c.teams[i].runSeconds;
        t.days[c.day].vetel = c.teams[i].vetel;
    }
    competition->teamCount = static_cast<std::uint8_t>(c.teams.size());
    return competition;
}

std::vector<int> dayPlaces(const Competition& competition, int day) {
    std::vector<int> out;
    for (int i = 1; i <= competition.teamCount; ++i) out.push_back(competition.teams[i].days[day].dayPlace);
    return out;
}

const std::vector<DayPlaceCase>& dayPlaceCases() {
    static const std::vector<DayPlaceCase> cases = {
        {"equal points share a place on day 1, the next is two higher", 1, 0,
         {{50, 3000}, {50, 2000}, {40, 1000}}, {1, 1, 3}},
        {"day 3 has no running-time tie-break", 3, 0,
         {{40, 1000}, {50, 3000}, {50, 2000}}, {3, 1, 1}},
        {"day 2: equal points, the shorter running time is ahead", 2, 0,
         {{50, 3000}, {50, 2000}, {50, 2000}, {40, 1000}}, {3, 1, 1, 4}},
        {"day 4: a tied team without a time is ahead of the tied teams with one", 4, 0,
         {{50, 2000}, {50, 0}, {50, 1000}, {60, 5000}}, {4, 2, 3, 1}},
        {"day 2: more points beat a shorter time", 2, 0,
         {{49, 1000}, {50, 9000}}, {2, 1}},
        {"Vetel rule 3: the Vetel value outranks the points", 1, 3,
         {{90, 0, 3}, {10, 0, 4}, {95, 0, 2}}, {2, 1, 3}},
        {"Vetel rule: points decide between equal Vetel values", 3, 3,
         {{90, 0, 3}, {95, 0, 3}, {1, 0, 4}, {99, 0, 2}, {5, 0, 2}}, {3, 2, 1, 4, 5}},
        {"Vetel rule on day 4: the time decides equal values and equal points", 4, 3,
         {{70, 3000, 3}, {70, 2000, 3}, {70, 1000, 2}, {70, 5000, 4}}, {3, 2, 4, 1}},
        {"no Vetel rule: the Vetel values do not count", 1, 0,
         {{10, 0, 9}, {20, 0, 1}}, {2, 1}},
        {"disqualified teams share one place behind every team with points", 1, 0,
         {{30}, {0}, {0}, {20}, {0}}, {1, 3, 3, 2, 3}},
        {"a single team is first", 2, 3,
         {{0, 0, 0}}, {1}},
    };
    return cases;
}

TEST(DayPlaces, FollowVetelValueThenPointsThenRunningTimeOnDaysTwoAndFour) {
    for (const auto& c : dayPlaceCases()) {
        auto competition = standings(c);
        computeDayPlaces(*competition, c.day);
        EXPECT_EQ(dayPlaces(*competition, c.day), c.places) << c.name;
    }
}

TEST(DayPlaces, OneTeamsPlaceUsesTheOthersStoredPoints) {
    for (const auto& c : dayPlaceCases()) {
        auto competition = standings(c);
        for (int i = 1; i <= competition->teamCount; ++i) {
            computeDayPlace(*competition, i, c.day);
            EXPECT_EQ(competition->teams[i].days[c.day].dayPlace, c.places[i - 1]) << c.name << ", team " << i;
            for (int j = i + 1; j <= competition->teamCount; ++j) {
                EXPECT_EQ(competition->teams[j].days[c.day].dayPlace, 0) << c.name << ": only team " << i;
            }
        }
    }
}

TEST(DayPlaces, TeamsBeyondTheTableAndOtherDaysDoNotCount) {
    DayPlaceCase c{"", 2, 0, {{50, 1000}, {40, 1000}}, {}};
    auto competition = standings(c);
    competition->teams[3].scores[2].dayPoints = zk::test::points(99.0L);  // beyond teamCount
    competition->teams[2].scores[1].dayPoints = zk::test::points(99.0L);  // another day
    computeDayPlaces(*competition, 2);
    EXPECT_EQ(dayPlaces(*competition, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(competition->teams[3].days[2].dayPlace, 0);
    EXPECT_EQ(competition->teams[1].days[1].dayPlace, 0);
}

TEST(OverallPlaces, CountTheTeamsWithAHigherTotal) {
    struct Case {
        std::vector<long double> totals;
        std::vector<int> places;
    };
    const Case cases[] = {
        {{300, 350, 300, 100}, {2, 1, 2, 4}},
        {{100, 100, 100}, {1, 1, 1}},
        {{42}, {1}},
        {{0, 500, 0}, {2, 1, 2}},
    };
    for (const auto& c : cases) {
        auto competition = std::make_unique<Competition>();
        competition->teamCount = static_cast<std::uint8_t>(c.totals.size());
        for (std::size_t i = 0; i < c.totals.size(); ++i) {
            competition->teams[i + 1].totalPoints = zk::test::points(c.totals[i]);
        }
        competition->teams[c.totals.size() + 1].totalPoints = zk::test::points(1000.0L);  // beyond teamCount
        computeOverallPlaces(*competition);
        std::vector<int> places;
        for (std::size_t i = 1; i <= c.totals.size(); ++i) places.push_back(competition->teams[i].overallPlace);
        EXPECT_EQ(places, c.places);
    }
}

// Points are compared as stored values: every zero equals every zero, also
// one whose fraction bytes are not zero, and a negative value is below zero.
TEST(Places, CompareStoredValuesWithTheirSignAndZero) {
    auto competition = std::make_unique<Competition>();
    competition->teamCount = 5;
    const Real6 values[] = {
        test::real6({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}),  // zero, whatever the fraction holds
        Real6{},
        zk::test::points(-5.0L),
        zk::test::points(0x1p-100L),
        zk::test::points(-0x1p-100L),
    };
    for (int i = 1; i <= 5; ++i) {
        competition->teams[i].totalPoints = values[i - 1];
        competition->teams[i].scores[1].dayPoints = values[i - 1];
    }
    computeOverallPlaces(*competition);
    computeDayPlaces(*competition, 1);
    const int expected[] = {2, 2, 5, 1, 4};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(competition->teams[i].overallPlace, expected[i - 1]) << "team " << i;
        EXPECT_EQ(competition->teams[i].days[1].dayPlace, expected[i - 1]) << "team " << i;
    }
}

}  // namespace
}  // namespace zk
