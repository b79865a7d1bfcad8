// The ranking lists' lines as data, on places and points set by hand: the
// listing order, the separator, the marks and the pieces' texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "results/ranking_lines.h"
#include "support/texts.h"
#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::cp;

class RankingLinesTest : public ::testing::Test {
public:
    struct DayState {
        int place;
        int completed;
        int disqualified;
        int vetel;
    };

protected:
    Competition comp;

    TeamRecord& addTeam(std::string_view utf8Name) {
        TeamRecord& team = comp.teams[static_cast<std::size_t>(++comp.teamCount)];
        team.teamName = cp(utf8Name);
        return team;
    }

    // A team with its stored place and flags on day d; its day points stay
    // 0, as the order is read from the places alone.
    void addDayTeam(std::string_view utf8Name, int d, const DayState& state) {
        DayEntry& entry = addTeam(utf8Name).days[static_cast<std::size_t>(d)];
        entry.dayPlace = static_cast<std::uint8_t>(state.place);
        entry.completed = static_cast<std::uint8_t>(state.completed);
        entry.disqualified = static_cast<std::uint8_t>(state.disqualified);
        entry.vetel = static_cast<std::uint8_t>(state.vetel);
    }
};

// Table order Alfa, Béta, Cica with totals 20, 34, 34: the two on place 1
// in table order, then place 3 (place 2 is skipped).
TEST_F(RankingLinesTest, OverallSharedPlacesInTableOrderThenTheSkippedNumber) {
    TeamRecord& alfa = addTeam("Alfa");
    alfa.overallPlace = 3;
    alfa.totalPoints = zk::test::points(20.0L);
    TeamRecord& beta = addTeam("Béta");
    beta.overallPlace = 1;
    beta.totalPoints = zk::test::points(34.0L);
    TeamRecord& cica = addTeam("Cica");
    cica.overallPlace = 1;
    cica.totalPoints = zk::test::points(34.0L);

    const std::vector<RankingLine> lines = overallRankingLines(comp);

    ASSERT_EQ(lines.size(), 3u);
    const int teams[] = {2, 3, 1};
    const int places[] = {1, 1, 3};
    const char* pieces[] = {"  1. hely: ", "  1. hely: ", "  3. hely: "};
    const char* names[] = {"Béta:                    ", "Cica:                    ", "Alfa:                    "};
    const char* totals[] = {" 34.000", " 34.000", " 20.000"};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        EXPECT_EQ(lines[k].team, teams[k]);
        EXPECT_EQ(lines[k].place, places[k]);
        EXPECT_EQ(lines[k].placePiece.bytes(), pieces[k]);
        EXPECT_EQ(lines[k].teamPiece.bytes(), cp(names[k]).bytes());
        EXPECT_EQ(lines[k].pointsPiece.bytes(), totals[k]);
        EXPECT_FALSE(lines[k].separatorBefore);
        EXPECT_EQ(lines[k].mark, 0);
        EXPECT_EQ(lines[k].markPiece.bytes(), "");
    }
}

TEST_F(RankingLinesTest, EmptyTableHasNoLines) {
    EXPECT_TRUE(overallRankingLines(comp).empty());
    EXPECT_TRUE(dayRankingLines(comp, 1).empty());
}

struct ExpectedDayLine {
    int team;
    int place;
    bool separatorBefore;
    const char* markPiece;  // UTF-8
};

void expectDayLines(const std::vector<RankingLine>& lines, const std::vector<ExpectedDayLine>& expected) {
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        EXPECT_EQ(lines[k].team, expected[k].team);
        EXPECT_EQ(lines[k].place, expected[k].place);
        EXPECT_EQ(lines[k].separatorBefore, expected[k].separatorBefore);
        const std::string markPiece = cp(expected[k].markPiece).bytes();
        EXPECT_EQ(lines[k].markPiece.bytes(), markPiece);
        EXPECT_EQ(lines[k].mark, markPiece.back());
    }
}

// Day 2 (day 1 holds other places that must not count):
//   1 Alfa     place 2, full distance
//   2 Béta     place 1, full, Vétel 12
//   3 Cica     place 3, partial            <- the separator stands before it
//   4 Delta    place 4, full, disqualified -> "×" and no separator
//   5 Epszilon place 4, partial            -> "-", no second separator
TEST_F(RankingLinesTest, DaySeparatorInTheMiddleOnceAndMarks) {
    addDayTeam("Alfa", 2, {2, 1, 0, 0});
    addDayTeam("Béta", 2, {1, 1, 0, 12});
    addDayTeam("Cica", 2, {3, 0, 0, 3});
    addDayTeam("Delta", 2, {4, 1, 1, 3});
    addDayTeam("Epszilon", 2, {4, 0, 0, 0});
    for (int t = 1; t <= 5; ++t) comp.teams[static_cast<std::size_t>(t)].days[1].dayPlace = static_cast<std::uint8_t>(6 - t);

    expectDayLines(dayRankingLines(comp, 2), {
                                                 {2, 1, false, " 12+"},
                                                 {1, 2, false, "  0+"},
                                                 {3, 3, true, "  3-"},
                                                 {4, 4, false, "  3×"},
                                                 {5, 4, false, "  0-"},
                                             });
}

// Where the one separator goes, on small days of a few teams.
struct SeparatorCase {
    const char* what;
    int day;
    std::vector<RankingLinesTest::DayState> teams;  // table order
    std::vector<ExpectedDayLine> expected;
};

TEST_F(RankingLinesTest, DaySeparatorStandsBeforeTheFirstListedPartialTeamOnly) {
    const SeparatorCase cases[] = {
        // The leader has partial completion: the list starts with the
        // separator, and the full-distance team below it keeps "+".
        {"first", 3, {{2, 1, 0, 0}, {1, 0, 0, 0}}, {{2, 1, true, "  0-"}, {1, 2, false, "  0+"}}},
        // A disqualified team without full completion is the first partial
        // one, and its mark is "×".
        {"before the disqualified",
         4,
         {{1, 1, 0, 0}, {2, 0, 1, 0}, {2, 1, 0, 0}},
         {{1, 1, false, "  0+"}, {2, 2, true, "  0×"}, {3, 2, false, "  0+"}}},
        {"none", 1, {{1, 1, 0, 0}, {1, 1, 0, 0}}, {{1, 1, false, "  0+"}, {2, 1, false, "  0+"}}},
    };
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.what);
        comp = Competition();
        for (const DayState& state : c.teams) addDayTeam("Csapat", c.day, state);
        expectDayLines(dayRankingLines(comp, c.day), c.expected);
    }
}

// The day's pieces come from the day's own values.
TEST_F(RankingLinesTest, DayPiecesTakeTheDaysPointsAndTheNarrowTeamPiece) {
    addDayTeam("ABCDEFGHIJKLMNOPQRST", 3, {1, 1, 0, 4});
    TeamRecord& team = comp.teams[1];
    team.scores[3].dayPoints = zk::test::points(63.25L);
    team.scores[2].dayPoints = zk::test::points(99.0L);
    team.totalPoints = zk::test::points(99.0L);

    const std::vector<RankingLine> lines = dayRankingLines(comp, 3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ((lines[0].placePiece + lines[0].teamPiece + lines[0].pointsPiece + lines[0].markPiece).bytes(),
              "  1. hely: ABCDEFGHIJKLMNOPQRST: 63.250  4+");
}

struct MarkCase {
    int completed;
    int disqualified;
    const char* mark;  // UTF-8
};

TEST(CompletionMark, DisqualificationOutranksCompletion) {
    const MarkCase cases[] = {{1, 0, "+"}, {0, 0, "-"}, {1, 1, "×"}, {0, 1, "×"}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(std::string("completed ") + std::to_string(c.completed) + ", disqualified " +
                     std::to_string(c.disqualified));
        DayEntry entry;
        entry.completed = static_cast<std::uint8_t>(c.completed);
        entry.disqualified = static_cast<std::uint8_t>(c.disqualified);
        EXPECT_EQ(std::string(1, completionMark(entry)), cp(c.mark).bytes());
    }
    EXPECT_EQ(cp("×").bytes(), "\x9E");
}

TEST(RankingPieces, PlacePieceIsElevenColumnsWithOneSpaceLessFromTen) {
    EXPECT_EQ(placePiece(1).bytes(), "  1. hely: ");
    EXPECT_EQ(placePiece(9).bytes(), "  9. hely: ");
    EXPECT_EQ(placePiece(10).bytes(), " 10. hely: ");
    EXPECT_EQ(placePiece(30).bytes(), " 30. hely: ");
}

TEST(RankingPieces, TeamPieceIsNameColonAndSpacesCutToTheWidth) {
    TeamRecord team;
    team.teamName = cp("Béta");
    EXPECT_EQ(teamPiece(team, OverallTeamWidth).bytes(), cp("Béta:").bytes() + std::string(20, ' '));
    EXPECT_EQ(teamPiece(team, DayTeamWidth).bytes(), cp("Béta:").bytes() + std::string(16, ' '));
    team.teamName = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(teamPiece(team, DayTeamWidth).bytes(), "ABCDEFGHIJKLMNOPQRST:");
}

TEST(RankingPieces, MarkPieceRightAlignsTheVetelValue) {
    DayEntry entry;
    entry.vetel = 7;
    EXPECT_EQ(markPiece(entry).bytes(), "  7+");
    entry.vetel = 12;
    entry.completed = 0;
    EXPECT_EQ(markPiece(entry).bytes(), " 12-");
}

// The two columns hold 0..99; a wider Vétel value (a byte: up to 255) shows
// as "**", so that the line keeps its 43 columns.
TEST(RankingPieces, MarkPieceShowsAVetelValueOfThreeDigitsAsStars) {
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "  0+"}, {99, " 99+"}, {100, " **+"}, {255, " **+"}};
    for (const auto& [vetel, piece] : cases) {
        DayEntry entry;
        entry.vetel = vetel;
        EXPECT_EQ(markPiece(entry).bytes(), piece) << int{vetel};
    }
}

TEST(RankingPieces, SeparatorIsASpaceAndFortyTwoHyphens) {
    EXPECT_EQ(rankingSeparator().bytes(), " ------------------------------------------");
    EXPECT_EQ(rankingSeparator().size(), 43u);
}

}  // namespace
}  // namespace zk
