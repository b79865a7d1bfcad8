// The ranking lines of the report: places, names, points, Vétel values, marks
// and the separator, on small competitions worked out by hand.

#include <gtest/gtest.h>

#include <cstdio>

#include "report/ranking_rows.h"
#include "report/report_fixtures.h"
#include "support/real6_values.h"

namespace zk::report {
namespace {

using test::loadFrom;
using test::setDay;
using test::teamWithDay;
using test::utf8;

struct Expected {
    int place;
    const char* name;  // UTF-8
    const char* points;
    int vetel;
    const char* mark;  // UTF-8, "" on the overall ranking
    bool separatorBefore;
};

void expectRows(const std::vector<RankingRow>& rows, const std::vector<Expected>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        EXPECT_EQ(rows[k].place, expected[k].place);
        EXPECT_EQ(utf8(rows[k].name), expected[k].name);
        EXPECT_EQ(rows[k].points, expected[k].points);
        EXPECT_EQ(rows[k].vetel, expected[k].vetel);
        EXPECT_EQ(rows[k].mark == 0 ? std::string() : utf8(std::string(1, rows[k].mark)), expected[k].mark);
        EXPECT_EQ(rows[k].separatorBefore, expected[k].separatorBefore);
    }
}

// Maxima 66 (time) and 34 (tasks) on every day, no Vétel rule. Only tasks
// results: 34 / 17 per task unit on day 1 (best 17), on day 4 likewise.
//   Alfa   day 1: 17 tasks, Vétel 12            34.000
//   Béta   day 1: 17 tasks, partial distance    17.000; day 4: 17 tasks, partial 17.000
//   Cica   day 1: 10 tasks                      20.000
//   Dél    day 1: 17 tasks, partial and disqualified  0.000 ("×", no second separator)
//   Eper   nothing; frame game points 40 (stored) add 20 to its total
// Totals: Alfa 34, Béta 17 + 17 = 34, Cica 20, Dél 0, Eper 20.
class ReportSmallCompetition : public ::testing::Test {
protected:
    void SetUp() override {
        TeamRecord alfa = teamWithDay("Alfa", 1, {.vetel = 12, .tasks = 17});
        TeamRecord beta = teamWithDay("Béta", 1, {.tasks = 17, .completed = false});
        setDay(beta, 4, {.tasks = 17, .completed = false});
        TeamRecord cica = teamWithDay("Cica", 1, {.tasks = 10});
        TeamRecord del = teamWithDay("Dél", 1, {.tasks = 17, .completed = false, .disqualified = true});
        TeamRecord eper = test::namedTeam("Eper");
        eper.frameGamePoints = zk::test::points(40.0L);
        // In the file against the name order: the table is sorted at load.
        test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {eper, del, cica, beta, alfa});
        competition = loadFrom(dir.path());
    }

    test::TempDir dir;
    std::unique_ptr<Competition> competition;
};

TEST_F(ReportSmallCompetition, OverallRankingSharesPlacesAndSkipsTheNumbersAfterThem) {
    expectRows(overallRanking(*competition), {
                                                 {1, "Alfa", " 34.000", 0, "", false},
                                                 {1, "Béta", " 34.000", 0, "", false},
                                                 {3, "Cica", " 20.000", 0, "", false},
                                                 {3, "Eper", " 20.000", 0, "", false},
                                                 {5, "Dél", "  0.000", 0, "", false},
                                             });
}

TEST_F(ReportSmallCompetition, DayRankingMarksAndDividesBeforeTheFirstPartialTeam) {
    expectRows(dayRanking(*competition, 1), {
                                                {1, "Alfa", " 34.000", 12, "+", false},
                                                {2, "Cica", " 20.000", 0, "+", false},
                                                {3, "Béta", " 17.000", 0, "-", true},
                                                {4, "Dél", "  0.000", 0, "×", false},
                                                {4, "Eper", "  0.000", 0, "+", false},
                                            });
}

TEST_F(ReportSmallCompetition, SeparatorStandsFirstWhenTheWinnerHasPartialCompletion) {
    expectRows(dayRanking(*competition, 4), {
                                                {1, "Béta", " 17.000", 0, "-", true},
                                                {2, "Alfa", "  0.000", 0, "+", false},
                                                {2, "Cica", "  0.000", 0, "+", false},
                                                {2, "Dél", "  0.000", 0, "+", false},
                                                {2, "Eper", "  0.000", 0, "+", false},
                                            });
}

TEST_F(ReportSmallCompetition, DayWithoutResultsListsEveryTeamOnPlaceOneWithoutSeparator) {
    for (int day : {2, 3}) {
        SCOPED_TRACE("day " + std::to_string(day));
        expectRows(dayRanking(*competition, day), {
                                                      {1, "Alfa", "  0.000", 0, "+", false},
                                                      {1, "Béta", "  0.000", 0, "+", false},
                                                      {1, "Cica", "  0.000", 0, "+", false},
                                                      {1, "Dél", "  0.000", 0, "+", false},
                                                      {1, "Eper", "  0.000", 0, "+", false},
                                                  });
    }
}

TEST_F(ReportSmallCompetition, EveryRowNamesItsTablePosition) {
    const auto rows = overallRanking(*competition);
    for (const RankingRow& row : rows) EXPECT_EQ(competition->teams[row.team].teamName.str(), row.name);
}

// A day with Vétel rule 3 (maxima 66 / 34): the Vétel value outranks the
// points. Day 3, best time 3600 among the Vétel-3 teams, tasks best 17.
//   Hold  Vétel 4, no time, 5 tasks           10.000  -> ahead of everybody
//   Kő    Vétel 3, 3600 s, 17 tasks            100.000
//   Láp   Vétel 2, 3600 s, 17 tasks     66 * 4/9 + 34 = 63.333
TEST(ReportVetelRuleDay, HigherVetelValueIsListedFirstWithItsValue) {
    test::TempDir dir;
    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.days[3].vetel = 3;
    test::writeDataFile(dir.path(), record0,
                        {teamWithDay("Láp", 3, {.runSeconds = 3600, .vetel = 2, .tasks = 17}),
                         teamWithDay("Kő", 3, {.runSeconds = 3600, .vetel = 3, .tasks = 17}),
                         teamWithDay("Hold", 3, {.vetel = 4, .tasks = 5})});
    auto competition = loadFrom(dir.path());
    expectRows(dayRanking(*competition, 3), {
                                                {1, "Hold", " 10.000", 4, "+", false},
                                                {2, "Kő", "100.000", 3, "+", false},
                                                {3, "Láp", " 63.333", 2, "+", false},
                                            });
}

TEST(ReportEmptyCompetition, ListsNoLines) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {});
    auto competition = loadFrom(dir.path());
    EXPECT_TRUE(overallRanking(*competition).empty());
    EXPECT_TRUE(dayRanking(*competition, 1).empty());
}

// 30 teams "aa", "ab", ... "ef" (their name order is their number order).
// Team k (0..29) has (k mod 10) + 1 tasks on day 1, best 10: 3.4 points per
// task. Team 0 has partial distance: 1.7 points, last alone.
std::vector<TeamRecord> thirtyTeams() {
    std::vector<TeamRecord> teams;
    for (int k = 0; k < MaxTeams; ++k) {
        const std::string name{static_cast<char>('a' + k / 6), static_cast<char>('a' + k % 6)};
        teams.push_back(teamWithDay(name, 1, {.tasks = static_cast<std::uint16_t>(k % 10 + 1), .completed = k != 0}));
    }
    return teams;
}

std::string pointsOf(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%7.3f", value);
    return text;
}

TEST(ReportThirtyTeams, DayRankingListsAllThirtyInPlaceThenTableOrder) {
    test::TempDir dir;
    std::vector<TeamRecord> teams = thirtyTeams();
    std::vector<TeamRecord> reversed(teams.rbegin(), teams.rend());
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), reversed);
    auto competition = loadFrom(dir.path());
    const auto rows = dayRanking(*competition, 1);
    ASSERT_EQ(rows.size(), 30u);

    // Tasks t = 10, 9, ..., 1: the teams k = t - 1, t + 9, t + 19 share
    // place 3 * (10 - t) + 1; team 0 (t = 1, partial) is alone on place 30
    // behind k = 10 and 20 on place 28.
    std::size_t line = 0;
    for (int t = 10; t >= 1; --t) {
        for (int k = t - 1; k < 30; k += 10) {
            if (k == 0) continue;
            SCOPED_TRACE("team " + std::to_string(k));
            EXPECT_EQ(rows[line].team, k + 1);
            EXPECT_EQ(rows[line].place, 3 * (10 - t) + 1);
            EXPECT_EQ(rows[line].points, pointsOf(3.4 * t));
            EXPECT_FALSE(rows[line].separatorBefore);
            ++line;
        }
    }
    EXPECT_EQ(rows[29].team, 1);
    EXPECT_EQ(rows[29].place, 30);
    EXPECT_EQ(rows[29].points, "  1.700");
    EXPECT_TRUE(rows[29].separatorBefore);
}

TEST(ReportThirtyTeams, ReadsNoMoreThanThirtyTeams) {
    test::TempDir dir;
    std::vector<TeamRecord> teams = thirtyTeams();
    teams.push_back(test::namedTeam("zz"));
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    auto competition = loadFrom(dir.path());
    const auto rows = overallRanking(*competition);
    ASSERT_EQ(rows.size(), 30u);
    for (const RankingRow& row : rows) EXPECT_NE(utf8(row.name), "zz");
}

}  // namespace
}  // namespace zk::report
