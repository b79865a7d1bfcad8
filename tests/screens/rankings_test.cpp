#include <gtest/gtest.h>

#include <string>

#include "screens/screen_fixtures.h"
#include "screens/screens.h"

namespace zk {
namespace {

using namespace zk::test;

// The list window is (33, 2)-(78, 23); its interior, the output region of
// the list, is columns 34..77 and rows 3..22. A line is 43 columns wide, so
// column 77 stays blank.
constexpr int FirstColumn = 34;
constexpr int FirstRow = 3;
constexpr int LastRow = 22;
constexpr int InteriorWidth = 44;

std::string overallLine(const char* place, const char* nameColon, const char* pointsText) {
    return std::string(place) + padded(nameColon, 25) + pointsText + " ";
}
std::string dayLine(const char* place, const char* nameColon, const char* pointsText, const char* mark) {
    return std::string(place) + padded(nameColon, 21) + pointsText + mark + " ";
}
const std::string separatorLine = " " + std::string(42, '-') + " ";

class RankingTest : public ScreenTest {
protected:
    // The list as the one key was awaited.
    const ScreenModel& list() const { return screenAtKey(0); }
    std::string row(int r) const { return textOf(list(), FirstColumn, r, InteriorWidth); }

    void runOverall() {
        con.pushKey(' ');
        showOverallRanking(context);
        expectClosedAfterOneKey();
    }
    void runDay(int day) {
        con.pushKey(' ');
        showDayRanking(context, day);
        expectClosedAfterOneKey();
    }

    void expectClosedAfterOneKey() {
        EXPECT_EQ(con.pendingKeys(), 0u);
        EXPECT_EQ(keyReads(), 1);
        // While the key was awaited, output was confined to the interior;
        // afterwards the whole screen is the region again and the window is
        // gone.
        EXPECT_EQ(list().outputRegion(), (Rect{34, 3, 77, 22}));
        EXPECT_EQ(con.model().outputRegion(), (Rect{1, 1, 80, 25}));
        EXPECT_EQ(tk.originColumn(), 1);
        EXPECT_EQ(tk.originRow(), 1);
        EXPECT_EQ(con.charAt(33, 2), ' ');
        EXPECT_EQ(con.charAt(78, 23), ' ');
        EXPECT_EQ(con.model().ignoredPlacements(), 0);
    }

    void expectLineColours(int r, int teamWidth) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(attrSpan(list(), 34, r, 11), HighlightAttr);
        EXPECT_EQ(attrSpan(list(), 45, r, teamWidth), HeadingAttr);
        EXPECT_EQ(attrSpan(list(), 45 + teamWidth, r, 43 - 11 - teamWidth), PlainAttr);
    }

    void expectBlankRows(int from, int to) {
        for (int r = from; r <= to; ++r) EXPECT_EQ(row(r), blanks(InteriorWidth)) << "row " << r;
    }

    // Teams "Csapat 01".."Csapat nn" with totals 99, 98, ...: every maximum
    // is 0, so day points are 0 and the total is half the stored frame game
    // points.
    void addTeamsByFrameGame(int count) {
        for (int i = 1; i <= count; ++i) {
            const std::string name = std::string("Csapat ") + (i < 10 ? "0" : "") + std::to_string(i);
            team(addTeam(name)).frameGamePoints = points(2.0L * (100 - i));
        }
    }

    // Day 1 asks for Vétel 1 and no team with it has a time, so the best
    // stays 172800. One-minute times give 66 / 60 * 172800 * q:
    //   Alfa  Vétel 255, q 65025: 12359952000, eleven digits before the point
    //   Béta  Vétel 5,   q 25:    4752000, seven digits, fits
    void addPointsBeyondTheColumns() {
        comp.dayMaxima[1] = {66, 34, 0, 0};
        comp.dayVetel[1] = 1;
        for (const auto& [name, vetel] : {std::pair{"Alfa", 255}, std::pair{"Béta", 5}}) {
            DayEntry& entry = team(addTeam(name)).days[1];
            entry.runSeconds = 60;
            entry.vetel = static_cast<std::uint8_t>(vetel);
        }
    }
};

// Day 1: tasks worth 100, best result 10; day 3: tasks worth 20, best 1.
//   Alfa  day 1: 2 -> 20, day 3: 1 -> 20 x 1.5 = 30      total 50
//   Béta  day 1: 10 -> 100                               total 100
//   Gamma day 1: 10 -> 100                               total 100
//   Delta day 1: 2 -> 20, stored frame game 40 -> +20    total 40
TEST_F(RankingTest, OverallSharedPlacesInTableOrderThenSkipped) {
    comp.dayMaxima[1] = {0, 100, 0, 0};
    comp.dayMaxima[3] = {0, 20, 0, 0};
    const int alfa = addTeam("Alfa");
    const int beta = addTeam("Béta");
    const int gamma = addTeam("Gamma");
    const int delta = addTeam("Delta");
    team(alfa).days[1].tasksResult = 2;
    team(alfa).days[3].tasksResult = 1;
    team(beta).days[1].tasksResult = 10;
    team(gamma).days[1].tasksResult = 10;
    team(delta).days[1].tasksResult = 2;
    team(delta).frameGamePoints = points(40);
    // Stale stored values that the ranking must replace.
    team(alfa).totalPoints = points(999);
    team(alfa).overallPlace = 1;
    team(beta).scores[1].dayPoints = points(3);

    runOverall();

    EXPECT_EQ(row(3), overallLine("  1. hely: ", "Béta:", "100.000"));
    EXPECT_EQ(row(4), overallLine("  1. hely: ", "Gamma:", "100.000"));
    EXPECT_EQ(row(5), overallLine("  3. hely: ", "Alfa:", " 50.000"));
    EXPECT_EQ(row(6), overallLine("  4. hely: ", "Delta:", " 40.000"));
    expectBlankRows(7, LastRow);
    for (int r = 3; r <= 6; ++r) expectLineColours(r, 25);

    EXPECT_EQ(textOf(list(), 49, 2, 13), " Főösszesítő ");
    EXPECT_EQ(team(alfa).overallPlace, 3);
    EXPECT_EQ(team(delta).overallPlace, 4);
}

// Alfa's points show as the 7 columns filled with '*', never as a shorter
// number that would seem smaller than Béta's; its Vétel value of three
// digits shows as "**", and its line does not wrap.
TEST_F(RankingTest, DayPointsAndVetelValuesWiderThanTheirColumnsShowAsStars) {
    addPointsBeyondTheColumns();
    runDay(1);
    EXPECT_EQ(row(3), dayLine("  1. hely: ", "Alfa:", "*******", " **+"));
    EXPECT_EQ(row(4), dayLine("  2. hely: ", "Béta:", "4752000", "  5+"));
    expectBlankRows(5, LastRow);
}

TEST_F(RankingTest, OverallTotalsWiderThanTheirColumnsShowAsStars) {
    addPointsBeyondTheColumns();
    runOverall();
    EXPECT_EQ(row(3), overallLine("  1. hely: ", "Alfa:", "*******"));
    EXPECT_EQ(row(4), overallLine("  2. hely: ", "Béta:", "4752000"));
    expectBlankRows(5, LastRow);
}

TEST_F(RankingTest, OverallPlacesFromTenOnHaveOneLeadingSpace) {
    addTeamsByFrameGame(12);

    runOverall();

    EXPECT_EQ(row(11), overallLine("  9. hely: ", "Csapat 09:", " 91.000"));
    EXPECT_EQ(row(12), overallLine(" 10. hely: ", "Csapat 10:", " 90.000"));
    EXPECT_EQ(row(14), overallLine(" 12. hely: ", "Csapat 12:", " 88.000"));
    expectLineColours(12, 25);
    expectBlankRows(15, LastRow);
}

TEST_F(RankingTest, OverallOfTwentyFiveTeamsShowsLinesSevenToTwentyFiveAboveAnEmptyRow) {
    addTeamsByFrameGame(25);

    runOverall();

    EXPECT_EQ(row(3), overallLine("  7. hely: ", "Csapat 07:", " 93.000"));
    EXPECT_EQ(row(5), overallLine("  9. hely: ", "Csapat 09:", " 91.000"));
    EXPECT_EQ(row(6), overallLine(" 10. hely: ", "Csapat 10:", " 90.000"));
    EXPECT_EQ(row(21), overallLine(" 25. hely: ", "Csapat 25:", " 75.000"));
    expectLineColours(21, 25);
    expectBlankRows(22, 22);
    // Only the interior scrolled: the frame and the title stand.
    for (int r = FirstRow; r <= LastRow; ++r) {
        EXPECT_EQ(textOf(list(), 33, r, 1), "║") << "row " << r;
        EXPECT_EQ(textOf(list(), 78, r, 1), "║") << "row " << r;
    }
    EXPECT_EQ(textOf(list(), 49, 2, 13), " Főösszesítő ");
    EXPECT_EQ(textOf(list(), 33, 23, 1), "╚");
}

TEST_F(RankingTest, EmptyTableGivesAnEmptyWindowThatWaitsForAKey) {
    runOverall();
    expectBlankRows(FirstRow, LastRow);
    EXPECT_EQ(textOf(list(), 49, 2, 13), " Főösszesítő ");
}

TEST_F(RankingTest, EmptyTableDayRankingWaitsForAKey) {
    runDay(4);
    expectBlankRows(FirstRow, LastRow);
    EXPECT_EQ(textOf(list(), 45, 2, 20), " 4. nap (összesítő) ");
}

// Day 1, tasks worth 100, best result 10, no Vétel rule:
//   Alfa     10, full distance, Vétel 3            100   place 1
//   Béta     10, partial distance, Vétel 0          50   place 3
//   Gamma     6, full, Vétel 12                     60   place 2
//   Delta     8, full, disqualified, Vétel 3         0   place 4
//   Epszilon  0, full, Vétel 3                       0   place 4
TEST_F(RankingTest, DayMarksSeparatorInTheMiddleAndSharedPlaceWithTheDisqualified) {
    comp.dayMaxima[1] = {0, 100, 0, 0};
    const int alfa = addTeam("Alfa");
    const int beta = addTeam("Béta");
    const int gamma = addTeam("Gamma");
    const int delta = addTeam("Delta");
    const int epszilon = addTeam("Epszilon");
    auto set = [&](int t, int tasks, int completed, int disqualified, int vetel) {
        DayEntry& e = team(t).days[1];
        e.tasksResult = static_cast<std::uint16_t>(tasks);
        e.completed = static_cast<std::uint8_t>(completed);
        e.disqualified = static_cast<std::uint8_t>(disqualified);
        e.vetel = static_cast<std::uint8_t>(vetel);
    };
    set(alfa, 10, 1, 0, 3);
    set(beta, 10, 0, 0, 0);
    set(gamma, 6, 1, 0, 12);
    set(delta, 8, 1, 1, 3);
    set(epszilon, 0, 1, 0, 3);

    runDay(1);

    EXPECT_EQ(row(3), dayLine("  1. hely: ", "Alfa:", "100.000", "  3+"));
    EXPECT_EQ(row(4), dayLine("  2. hely: ", "Gamma:", " 60.000", " 12+"));
    EXPECT_EQ(row(5), separatorLine);
    EXPECT_EQ(row(6), dayLine("  3. hely: ", "Béta:", " 50.000", "  0-"));
    EXPECT_EQ(row(7), dayLine("  4. hely: ", "Delta:", "  0.000", "  3×"));
    EXPECT_EQ(row(8), dayLine("  4. hely: ", "Epszilon:", "  0.000", "  3+"));
    expectBlankRows(9, LastRow);
    for (int r : {3, 4, 6, 7, 8}) expectLineColours(r, 21);
    // After a team line the separator takes the Plain colours in force.
    EXPECT_EQ(attrSpan(list(), 34, 5, 43), PlainAttr);
    EXPECT_EQ(list().cell(76, 7).ch, 0x9E);  // "×"

    EXPECT_EQ(textOf(list(), 45, 2, 20), " 1. nap (összesítő) ");
    EXPECT_EQ(team(beta).days[1].dayPlace, 3);
    EXPECT_EQ(team(epszilon).days[1].dayPlace, 4);
}

// Day 2, tasks worth 100, best 10: the first-placed team completed only part
// of the distance, so the list starts with the separator, in the Heading
// colours that opening the window left; the team below it with full
// completion keeps its "+".
TEST_F(RankingTest, DaySeparatorFirstWhenTheLeaderHasPartialCompletion) {
    comp.dayMaxima[2] = {0, 100, 0, 0};
    const int alfa = addTeam("Alfa");
    const int beta = addTeam("Béta");
    team(alfa).days[2].tasksResult = 10;
    team(alfa).days[2].completed = 0;
    team(beta).days[2].tasksResult = 4;

    runDay(2);

    EXPECT_EQ(row(3), separatorLine);
    EXPECT_EQ(attrSpan(list(), 34, 3, 43), HeadingAttr);
    EXPECT_EQ(row(4), dayLine("  1. hely: ", "Alfa:", " 50.000", "  0-"));
    EXPECT_EQ(row(5), dayLine("  2. hely: ", "Béta:", " 40.000", "  0+"));
    expectBlankRows(6, LastRow);
    EXPECT_EQ(textOf(list(), 45, 2, 20), " 2. nap (összesítő) ");
}

// Day 3, everyone with full completion: no separator. A name of 20
// characters fills the team piece with the name and ":" alone.
TEST_F(RankingTest, DayWithoutPartialCompletionHasNoSeparator) {
    comp.dayMaxima[3] = {0, 100, 0, 0};
    const int longName = addTeam("ABCDEFGHIJKLMNOPQRST");
    const int shortName = addTeam("Rövid");
    team(longName).days[3].tasksResult = 10;
    team(shortName).days[3].tasksResult = 5;

    runDay(3);

    EXPECT_EQ(row(3), "  1. hely: ABCDEFGHIJKLMNOPQRST:100.000  0+ ");
    EXPECT_EQ(row(4), dayLine("  2. hely: ", "Rövid:", " 50.000", "  0+"));
    expectBlankRows(5, LastRow);
}

// Twenty teams, the last five with partial completion: with the separator
// the list has 21 lines, so the region shows lines 3 to 21 on rows 3 to 21.
TEST_F(RankingTest, DaySeparatorCountsAsALineWhenTheListScrolls) {
    comp.dayMaxima[4] = {0, 100, 0, 0};
    for (int i = 1; i <= 20; ++i) {
        const std::string name = std::string("Csapat ") + (i < 10 ? "0" : "") + std::to_string(i);
        DayEntry& e = team(addTeam(name)).days[4];
        e.tasksResult = static_cast<std::uint16_t>(200 - i);
        e.completed = i <= 15 ? 1 : 0;
    }

    runDay(4);

    EXPECT_EQ(row(3).substr(0, 32), std::string("  3. hely: ") + padded("Csapat 03:", 21));
    EXPECT_EQ(row(15).substr(0, 32), std::string(" 15. hely: ") + padded("Csapat 15:", 21));
    EXPECT_EQ(row(16), separatorLine);
    EXPECT_EQ(row(17).substr(0, 32), std::string(" 16. hely: ") + padded("Csapat 16:", 21));
    EXPECT_EQ(row(21).substr(0, 32), std::string(" 20. hely: ") + padded("Csapat 20:", 21));
    EXPECT_EQ(row(21).substr(39), "  0- ");
    expectBlankRows(22, 22);
}

}  // namespace
}  // namespace zk
