// A team's overall sheet lines in the report, and finding a team by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "report/team_lookup.h"
#include "report/team_sheet.h"
#include "report/report_fixtures.h"
#include "support/data_files.h"
#include "support/real6_values.h"
#include "support/sample_competitions.h"

namespace zk::report {
namespace {

using test::loadFrom;
using test::setDay;
using test::utf8;

// Maxima: days 1, 2 and 4 time 66 / tasks 34; day 3 time 50 / tasks 50.
// Alfa: day 1 3600 s and 17 tasks, day 3 3600 s.   Béta: day 1 4500 s and
// 10 tasks, day 3 4500 s, frame game points 30 (as stored in the file).
//   Béta day 1: 66 / 4500 * 3600 = 52.8 time points, 34 / 17 * 10 = 20 tasks
//   Béta day 3: 50 / 4500 * 3600 = 40 time points, weighted 60
//   Béta total: 72.8 + 1.5 * 40 + 0.5 * 30 = 147.8; / 5 = 29.56
//   Alfa total: 100 + 1.5 * 50 = 175, so Béta is second.
class ReportTwoTeamSheet : public ::testing::Test {
protected:
    void SetUp() override {
        CompetitionRecord record0 = test::plainCompetitionRecord();
        record0.scores[3].timePoints = zk::test::points(50.0L);
        record0.scores[3].tasksPoints = zk::test::points(50.0L);
        TeamRecord alfa = test::namedTeam("Alfa");
        setDay(alfa, 1, {.runSeconds = 3600, .tasks = 17});
        setDay(alfa, 3, {.runSeconds = 3600});
        TeamRecord beta = test::namedTeam("Béta");
        setDay(beta, 1, {.runSeconds = 4500, .tasks = 10});
        setDay(beta, 3, {.runSeconds = 4500});
        beta.frameGamePoints = zk::test::points(30.0L);
        test::writeDataFile(dir.path(), record0, {beta, alfa});
        competition = loadFrom(dir.path());
    }

    test::TempDir dir;
    std::unique_ptr<Competition> competition;
};

TEST_F(ReportTwoTeamSheet, ItemsShowBroughtWeightedAndMaximum) {
    const TeamSheet sheet = teamSheet(*competition, 2);
    EXPECT_EQ(utf8(sheet.name), "Béta");
    struct Line {
        int day;
        const char* label;
        const char* brought;
        const char* weight;
        const char* weighted;
        const char* maximum;
    };
    // Every dimension of every day, the maxima of test and point capture 0.
    const Line expected[TeamSheetItems] = {
        {1, "Menetidő:", " 52.800", "1.00", " 52.800", " 66.0"},
        {1, "Feladatok:", " 20.000", "1.00", " 20.000", " 34.0"},
        {1, "Teszt:", "  0.000", "1.00", "  0.000", "  0.0"},
        {1, "Pontfogás:", "  0.000", "1.00", "  0.000", "  0.0"},
        {2, "Menetidő:", "  0.000", "1.00", "  0.000", " 66.0"},
        {2, "Feladatok:", "  0.000", "1.00", "  0.000", " 34.0"},
        {2, "Teszt:", "  0.000", "1.00", "  0.000", "  0.0"},
        {2, "Pontfogás:", "  0.000", "1.00", "  0.000", "  0.0"},
        {3, "Menetidő:", " 40.000", "1.50", " 60.000", " 75.0"},
        {3, "Feladatok:", "  0.000", "1.50", "  0.000", " 75.0"},
        {3, "Teszt:", "  0.000", "1.50", "  0.000", "  0.0"},
        {3, "Pontfogás:", "  0.000", "1.50", "  0.000", "  0.0"},
        {4, "Menetidő:", "  0.000", "1.00", "  0.000", " 66.0"},
        {4, "Feladatok:", "  0.000", "1.00", "  0.000", " 34.0"},
        {4, "Teszt:", "  0.000", "1.00", "  0.000", "  0.0"},
        {4, "Pontfogás:", "  0.000", "1.00", "  0.000", "  0.0"},
        {0, "Keretjáték:", " 30.000", "0.50", " 15.000", " 50.0"},
    };
    ASSERT_EQ(sheet.items.size(), static_cast<std::size_t>(TeamSheetItems));
    for (int k = 0; k < TeamSheetItems; ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        const TeamSheetItem& item = sheet.items[static_cast<std::size_t>(k)];
        EXPECT_EQ(item.day, expected[k].day);
        EXPECT_EQ(utf8(item.label), expected[k].label);
        EXPECT_EQ(item.brought, expected[k].brought);
        EXPECT_EQ(item.weight, expected[k].weight);
        EXPECT_EQ(item.weighted, expected[k].weighted);
        EXPECT_EQ(item.maximum, expected[k].maximum);
    }
    EXPECT_EQ(sheet.disqualified, (std::array<bool, Days + 1>{}));
    EXPECT_EQ(sheet.total, "147.800");
    EXPECT_EQ(sheet.fifth, " 29.560");
    EXPECT_EQ(sheet.place, 2);
}

TEST_F(ReportTwoTeamSheet, BestTeamIsFirst) {
    const TeamSheet sheet = teamSheet(*competition, 1);
    EXPECT_EQ(sheet.total, "175.000");
    EXPECT_EQ(sheet.fifth, " 35.000");
    EXPECT_EQ(sheet.place, 1);
}

// The sheet adds up, worked by hand on the demo competition for Zebra
// (examples/15korvex.dat; its day points as the overall ranking shows them:
// 74.107, 70.879, 65.011, 64.010, frame game 74.468, total 343.746):
//   day 1: time 65.607 + tasks 8.500 + test 0 + capture 0            = 74.107
//   day 2: time 35.828 + tasks 4.615 + test 2.600 + capture 27.835   = 70.878
//          (70.879 in the ranking: each part is rounded to 3 decimals)
//   day 3: (time 39.351 + tasks 15.541 + test 10.119) * 1.5
//          = 59.027 + 23.311 + 15.179                                = 97.517
//   day 4: time 23.302 + tasks 23.077 + test 0 + capture 17.631      = 64.010
//   frame game 74.468 * 0.5                                          = 37.234
//   74.107 + 70.878 + 97.517 + 64.010 + 37.234                       = 343.746
// The viewer's sheet has no line for day 2's time (35.828), day 2's test
// (2.600) and day 3's test (15.179 weighted), so its column sums to
// 343.746 - 35.828 - 2.600 - 15.179 = 290.139, not to the total.
TEST(ReportSheetAddsUp, ZebraOfTheDemoByHand) {
    auto competition = test::loadFrom(std::string(ZK_SOURCE_DIR) + "/examples/");
    const TeamChoice zebra = chooseTeam(*competition, "Zebra");
    ASSERT_EQ(zebra.outcome, TeamChoice::Outcome::Found);
    const TeamSheet sheet = teamSheet(*competition, zebra.positions.front());
    const std::vector<std::string> weighted = {" 65.607", "  8.500", "  0.000", "  0.000", " 35.828", "  4.615",
                                               "  2.600", " 27.835", " 59.027", " 23.311", " 15.179", "  0.000",
                                               " 23.302", " 23.077", "  0.000", " 17.631", " 37.234"};
    std::vector<std::string> shown;
    for (const TeamSheetItem& item : sheet.items) shown.push_back(item.weighted);
    EXPECT_EQ(shown, weighted);
    EXPECT_EQ(sheet.total, "343.746");
    EXPECT_EQ(sheet.place, 8);
}

// On every team of every sample competition and of the demo the weighted
// points sum to the total but for the rounding of the stored values, far
// below the third decimal; a disqualified day's lines weigh nothing.
TEST(ReportSheetAddsUp, EveryTeamOfEveryCompetition) {
    std::vector<std::unique_ptr<Competition>> all;
    all.push_back(test::loadFrom(std::string(ZK_SOURCE_DIR) + "/examples/"));
    for (const test::SampleCompetition& sample : test::allSampleCompetitions()) {
        test::TempDir dir;
        test::writeDataFileBytes(dir.path(), test::bytesOf(sample));
        all.push_back(test::loadFrom(dir.path()));
    }
    int disqualifiedDays = 0;
    for (auto& competition : all) {
        for (int team = 1; team <= competition->teamCount; ++team) {
            SCOPED_TRACE("team " + std::to_string(team));
            const TeamSheet sheet = teamSheet(*competition, team);
            Extended sum(0);
            for (const TeamSheetItem& item : sheet.items) {
                sum = sum + item.weightedValue.extended();
                if (item.day != 0 && sheet.disqualified[static_cast<std::size_t>(item.day)]) {
                    EXPECT_TRUE(item.weightedValue.extended() == Extended(0));
                    ++disqualifiedDays;
                }
            }
            const Extended total = sheet.totalValue.extended();
            const Extended gap = sum > total ? sum - total : total - sum;
            const Extended scale = total > Extended(1) ? total : (total < Extended(-1) ? -total : Extended(1));
            EXPECT_TRUE(gap <= scale * Extended::fromDouble(1e-9)) << sheet.total;
        }
    }
    EXPECT_GT(disqualifiedDays, 0);
}

// The teams of --team. In the table after loading: ALFA and alfa (equal in
// the name order), Árvíztűrő, two teams named Duna, " Tisza " with blanks
// around it, two named exactly Zebra and a third "Zebra " with a trailing
// blank, öböl and Öböl, Üstökös, and a team named "#2".
class ReportTeamNames : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<TeamRecord> teams;
        for (const char* name : {"ALFA", "alfa", "Árvíztűrő", "Duna", "Duna", " Tisza ", "Zebra", "Zebra", "Zebra ",
                                 "öböl", "Öböl", "Üstökös", "#2"}) {
            teams.push_back(test::namedTeam(name));
        }
        test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
        competition = loadFrom(dir.path());
    }

    // The names at the positions, sorted, so that the order of equal names
    // in the table does not count.
    std::vector<std::string> namesAt(const std::vector<int>& positions) const {
        std::vector<std::string> names;
        for (int i : positions) names.push_back(utf8(competition->teams[i].teamName.view()));
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    std::unique_ptr<Competition> competition;
};

using Outcome = TeamChoice::Outcome;

struct TeamCase {
    std::string given;
    Outcome outcome;
    std::vector<std::string> teams;        // the names found (sorted)
    std::vector<std::string> suggestions;  // the names suggested (sorted)
};

TEST_F(ReportTeamNames, EachNameFindsOneTeamSeveralOrNoneWithTheNearestNames) {
    ASSERT_EQ(competition->teamCount, 13);
    const TeamCase cases[] = {
        // An exact name wins over one that differs in case or blanks.
        {"alfa", Outcome::Found, {"alfa"}, {}},
        {"ALFA", Outcome::Found, {"ALFA"}, {}},
        {"Öböl", Outcome::Found, {"Öböl"}, {}},
        {"Zebra ", Outcome::Found, {"Zebra "}, {}},
        // Two exact ones are refused, and the blank after the third does
        // not make it a match of its own.
        {"Zebra", Outcome::Ambiguous, {"Zebra", "Zebra"}, {}},
        {"Duna", Outcome::Ambiguous, {"Duna", "Duna"}, {}},
        // Without the blanks around either name.
        {"  Árvíztűrő ", Outcome::Found, {"Árvíztűrő"}, {}},
        {"Tisza", Outcome::Found, {" Tisza "}, {}},
        {" Zebra", Outcome::Ambiguous, {"Zebra", "Zebra", "Zebra "}, {}},
        // Regardless of case, accented capitals included.
        {"ÁRVÍZTŰRŐ", Outcome::Found, {"Árvíztűrő"}, {}},
        {"árvíztűrő", Outcome::Found, {"Árvíztűrő"}, {}},
        {"üSTÖKÖS", Outcome::Found, {"Üstökös"}, {}},
        {"Alfa", Outcome::Ambiguous, {"ALFA", "alfa"}, {}},
        {"ÖBÖL", Outcome::Ambiguous, {"Öböl", "öböl"}, {}},
        // Accented letters are letters of their own: only suggested.
        {"Ustokos", Outcome::NotFound, {}, {"Üstökös"}},
        {"ustökös", Outcome::NotFound, {}, {"Üstökös"}},
        {"Arvizturo", Outcome::NotFound, {}, {"Árvíztűrő"}},
        {"ARVIZTURO", Outcome::NotFound, {}, {"Árvíztűrő"}},
        // A few letters away.
        {"Üstkös", Outcome::NotFound, {}, {"Üstökös"}},
        {"Dnua", Outcome::NotFound, {}, {"Duna", "Duna"}},
        {"Alf", Outcome::NotFound, {}, {"ALFA", "alfa"}},
        {"Tiszavirág", Outcome::NotFound, {}, {}},
        {"Xy", Outcome::NotFound, {}, {}},
        {"", Outcome::NotFound, {}, {}},
        // A number of the table; a team named so is taken by its name.
        {"#1", Outcome::Found, {utf8(competition->teams[1].teamName.view())}, {}},
        {"#13", Outcome::Found, {utf8(competition->teams[13].teamName.view())}, {}},
        {"#2", Outcome::Found, {"#2"}, {}},
        {"#14", Outcome::NoSuchNumber, {}, {}},
        {"#0", Outcome::NoSuchNumber, {}, {}},
        {"#00000000000000000000007", Outcome::Found, {utf8(competition->teams[7].teamName.view())}, {}},
        {"#99999999999999999999", Outcome::NoSuchNumber, {}, {}},
        // Not a number: a name like any other, "#2" one letter away.
        {"#", Outcome::NotFound, {}, {"#2"}},
        {"#1x", Outcome::NotFound, {}, {"#2"}},
        // Broken UTF-8 matches no letter.
        {"Duna\xC3", Outcome::NotFound, {}, {"Duna", "Duna"}},
        {"\xC3\x81rv\xC3zt\xC5\xB1r\xC5\x91", Outcome::NotFound, {}, {"Árvíztűrő"}},
    };
    for (const TeamCase& c : cases) {
        SCOPED_TRACE("--team '" + c.given + "'");
        const TeamChoice choice = chooseTeam(*competition, c.given);
        EXPECT_EQ(choice.outcome, c.outcome);
        EXPECT_EQ(namesAt(choice.positions), c.teams);
        EXPECT_EQ(namesAt(choice.suggestions), c.suggestions);
    }
}

TEST_F(ReportTeamNames, AnAmbiguousNameListsItsTeamsInTableOrder) {
    const TeamChoice choice = chooseTeam(*competition, "Zebra");
    ASSERT_EQ(choice.positions.size(), 2u);
    EXPECT_LT(choice.positions[0], choice.positions[1]);
}

}  // namespace
}  // namespace zk::report
