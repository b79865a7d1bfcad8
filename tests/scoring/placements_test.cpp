#include <gtest/gtest.h>

#include <memory>
#include <random>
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

// Tables of every size, drawn from few values so that ties are many: each
// place is checked against a count made as the rules read, team by team.
TEST(DayPlaces, AgreeWithTheRulesOnTablesFullOfTies) {
    std::mt19937 random(852);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const long double pointValues[] = {0, 12.5L, 40, 40.25L, -3};
    const std::int32_t times[] = {0, 1000, 2000, 16777215};
    for (int round = 0; round < 400; ++round) {
        const int n = 1 + round % MaxTeams;
        const int day = 1 + round % Days;
        const std::uint8_t dayVetel = (round / 2) % 3 == 0 ? 3 : 0;
        auto competition = std::make_unique<Competition>();
        competition->teamCount = static_cast<std::uint8_t>(n);
        competition->dayVetel[day] = dayVetel;
        std::vector<Standing> teams;
        for (int i = 0; i < n; ++i) {
            teams.push_back({pointValues[pick(5)], times[pick(4)], static_cast<std::uint8_t>(2 + pick(3))});
            TeamRecord& t = competition->teams[i + 1];
            t.scores[day].dayPoints = zk::test::points(teams.back().points);
            t.days[day].runSeconds = teams.back().runSeconds;
            t.days[day].vetel = teams.back().vetel;
        }
        std::vector<int> expected;
        for (const Standing& own : teams) {
            int ahead = 0;
            for (const Standing& other : teams) {
                if (dayVetel != 0 && other.vetel != own.vetel) {
                    ahead += other.vetel > own.vetel ? 1 : 0;
                } else if (other.points != own.points) {
                    ahead += other.points > own.points ? 1 : 0;
                } else {
                    ahead += (day == 2 || day == 4) && other.runSeconds < own.runSeconds ? 1 : 0;
                }
            }
            expected.push_back(ahead + 1);
        }
        computeDayPlaces(*competition, day);
        ASSERT_EQ(dayPlaces(*competition, day), expected) << "round " << round << ", day " << day;
        for (int i = 1; i <= n; ++i) {
            competition->teams[i].days[day].dayPlace = 0;
            computeDayPlace(*competition, i, day);
            ASSERT_EQ(competition->teams[i].days[day].dayPlace, expected[static_cast<std::size_t>(i - 1)])
                << "round " << round << ", team " << i;
        }
    }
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

TEST(OverallPlaces, AgreeWithTheCountOfHigherTotalsAtEveryTableSize) {
    std::mt19937 random(1552);
    const long double totalValues[] = {0, 250, 250.5L, 499.75L, -1};
    for (int n = 1; n <= MaxTeams; ++n) {
        auto competition = std::make_unique<Competition>();
        competition->teamCount = static_cast<std::uint8_t>(n);
        std::vector<long double> totals;
        for (int i = 1; i <= n; ++i) {
            totals.push_back(totalValues[std::uniform_int_distribution<int>(0, 4)(random)]);
            competition->teams[i].totalPoints = zk::test::points(totals.back());
        }
        computeOverallPlaces(*competition);
        for (int i = 1; i <= n; ++i) {
            int higher = 0;
            for (long double other : totals) higher += other > totals[static_cast<std::size_t>(i - 1)] ? 1 : 0;
            ASSERT_EQ(competition->teams[i].overallPlace, higher + 1) << n << " teams, team " << i;
        }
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
