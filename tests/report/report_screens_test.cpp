// The report against the viewer: the ranking screens, run on the headless
// console over the same data file, show exactly the report's places, names,
// points, Vétel values, marks and separator, line for line (only the last
// 19 lines when the list scrolls).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "report/ranking_rows.h"
#include "report/team_sheet.h"
#include "screens/screens.h"
#include "report/report_fixtures.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"
#include "values/number_texts.h"
#include "support/real6_values.h"

namespace zk::report {
namespace {

using test::loadFrom;
using test::setDay;
using test::teamWithDay;

// Interior of the ranking window: columns 34..77, rows 3..22.
constexpr int kInteriorColumn = 34;
constexpr int kInteriorWidth = 44;
constexpr int kInteriorTop = 3;
constexpr int kInteriorRows = 20;

// The interior rows as UTF-8 while the screen waits for its key.
std::vector<std::string> screenRows(Competition& competition, const std::function<void(ScreenContext&)>& show) {
    HeadlessConsole console;
    Toolkit toolkit(console);
    toolkit.initToolkit();
    const Cp852Text statusLine = Cp852Text::fromBytes(std::string(78, ' '));
    ScreenContext context{toolkit, competition, statusLine};
    std::vector<std::string> rows;
    console.beforeKeyRead = [&] {
        rows.clear();
        for (int r = 0; r < kInteriorRows; ++r) rows.push_back(console.text(kInteriorColumn, kInteriorTop + r, kInteriorWidth));
    };
    console.pushKey(key::Enter);
    show(context);
    return rows;
}

// A ranking screen line as the screen lays it out, from a report row:
// " " + place + ". hely: " (one more space below 10), the name with ":" and
// spaces cut to 25 (overall) or 21 (day) columns, the points, and on the
// day ranking " ", the Vétel value in 2 columns and the mark. 43 columns,
// plus the interior's last column, which stays blank.
std::string lineOf(const RankingRow& row, bool day) {
    std::string place = " " + std::string(row.place < 10 ? " " : "") + std::to_string(row.place) + ". hely: ";
    std::string team = row.name + ":" + std::string(30, ' ');
    team.resize(day ? 21 : 25);
    std::string line = place + team + row.points;
    if (day) {
        std::string vetel = std::to_string(row.vetel);
        if (vetel.size() < 2) vetel.insert(0, 2 - vetel.size(), ' ');
        line += " " + vetel + std::string(1, row.mark);
    }
    return cp852::toUtf8(Cp852View::fromBytes(line)) + " ";
}

const std::string kSeparator = " " + std::string(42, '-') + " ";
const std::string kBlank(kInteriorWidth, ' ');

// What the window shows after the report's rows are written: the last 19
// lines when there are 20 or more (the region scrolls), above blank rows.
std::vector<std::string> expectedRows(const std::vector<RankingRow>& rows, bool day) {
    std::vector<std::string> lines;
    for (const RankingRow& row : rows) {
        if (row.separatorBefore) lines.push_back(kSeparator);
        lines.push_back(lineOf(row, day));
    }
    const std::size_t visible = std::min<std::size_t>(lines.size(), kInteriorRows - 1);
    std::vector<std::string> shown(lines.end() - static_cast<std::ptrdiff_t>(visible), lines.end());
    shown.resize(kInteriorRows, kBlank);
    return shown;
}

void expectSameAsOverallScreen(const std::string& dir, std::size_t expectedLines) {
    auto forReport = loadFrom(dir);
    auto forScreen = loadFrom(dir);
    const auto rows = overallRanking(*forReport);
    EXPECT_EQ(rows.size(), expectedLines);
    EXPECT_EQ(screenRows(*forScreen, [](ScreenContext& c) { showOverallRanking(c); }), expectedRows(rows, false));
}

void expectSameAsDayScreen(const std::string& dir, int day, std::size_t expectedLines) {
    SCOPED_TRACE("day " + std::to_string(day));
    auto forReport = loadFrom(dir);
    auto forScreen = loadFrom(dir);
    const auto rows = dayRanking(*forReport, day);
    EXPECT_EQ(rows.size(), expectedLines);
    EXPECT_EQ(screenRows(*forScreen, [day](ScreenContext& c) { showDayRanking(c, day); }), expectedRows(rows, true));
}

// Shared places (Cica, Gém and Hab on every list), a disqualified team,
// partial completion on day 1 (separator in the middle) and on day 4
// (separator first), a 20-character name, a name with control bytes, a
// Vétel rule on day 3 and running-time tie-breaks on day 2.
void writeSmallCompetition(const std::string& dir) {
    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.days[3].vetel = 3;
    TeamRecord alfa = teamWithDay("Alfa", 1, {.vetel = 12, .tasks = 17});
    setDay(alfa, 2, {.runSeconds = 4000, .tasks = 5});
    setDay(alfa, 3, {.runSeconds = 3600, .vetel = 3, .tasks = 3});
    TeamRecord beta = teamWithDay("Béta", 1, {.tasks = 17, .completed = false});
    setDay(beta, 2, {.runSeconds = 3000, .tasks = 5});
    setDay(beta, 3, {.runSeconds = 3000, .vetel = 2, .tasks = 9});
    setDay(beta, 4, {.tasks = 17, .completed = false});
    TeamRecord cica = teamWithDay("Cica", 1, {.tasks = 10});
    setDay(cica, 3, {.vetel = 4, .tasks = 1});
    TeamRecord del = teamWithDay("Dél", 1, {.tasks = 17, .disqualified = true});
    setDay(del, 2, {.runSeconds = 3500, .tasks = 5, .completed = false});
    TeamRecord eper = teamWithDay("Nagyon hosszú csapat", 2, {.tasks = 5});
    eper.frameGamePoints = zk::test::points(40.0L);
    TeamRecord odd = teamWithDay("", 1, {.tasks = 2});
    odd.teamName = std::string("Z\x01\x1B[1m\x7F", 7);
    // Two more teams with Cica's results share all of its places.
    TeamRecord gem = cica;
    gem.teamName = cp852::fromUtf8("Gém");
    TeamRecord hab = cica;
    hab.teamName = "Hab";
    test::writeDataFile(dir, record0, {hab, odd, eper, del, cica, gem, beta, alfa});
}

TEST(ReportMatchesScreens, SmallCompetitionOnEveryList) {
    test::TempDir dir;
    writeSmallCompetition(dir.path());
    expectSameAsOverallScreen(dir.path(), 8);
    for (int day = 1; day <= Days; ++day) expectSameAsDayScreen(dir.path(), day, 8);
}

// The team overall sheet's window (33, 2) to (78, 23): the brought points at
// offsets 14..20, the weighted points at 31..37 and the maximum at 39..43 of
// the item's row; total and total / 5 on rows 18 and 19; the place at 16.
TEST(ReportMatchesScreens, TeamSheetsShowTheSameValues) {
    test::TempDir dir;
    writeSmallCompetition(dir.path());
    constexpr int left = 33;
    constexpr int top = 2;
    // The report's lines that the screen has, by their rows on it: the ten
    // lines of the screen, top to bottom.
    const std::vector<int> screenRows = {3, 4, 6, 7, 9, 10, 12, 13, 14, 16};
    auto forReport = loadFrom(dir.path());
    for (int team = 1; team <= forReport->teamCount; ++team) {
        SCOPED_TRACE("team " + std::to_string(team));
        auto reportState = loadFrom(dir.path());
        const TeamSheet sheet = teamSheet(*reportState, team);

        auto screenState = loadFrom(dir.path());
        HeadlessConsole console;
        Toolkit toolkit(console);
        toolkit.initToolkit();
        const Cp852Text statusLine = Cp852Text::fromBytes(std::string(78, ' '));
        ScreenContext context{toolkit, *screenState, statusLine};
        bool checked = false;
        console.beforeKeyRead = [&] {
            checked = true;
            std::vector<int> rowsSeen;
            for (const TeamSheetItem& item : sheet.items) {
                if (item.screenRow == 0) continue;
                rowsSeen.push_back(item.screenRow);
                const int row = top + item.screenRow;
                EXPECT_EQ(trimSpaces(cp852::fromUtf8(console.text(left + 2, row, 11)).bytes()), item.label);
                EXPECT_EQ(console.text(left + 14, row, 7), cp852::toUtf8(Cp852View::fromBytes(item.brought)));
                // On a disqualified day the screen shows the product all the
                // same; the report weighs the day's lines 0, as the total does.
                if (item.day != 0 && sheet.disqualified[static_cast<std::size_t>(item.day)]) {
                    EXPECT_EQ(item.weighted, "  0.000");
                } else {
                    EXPECT_EQ(console.text(left + 31, row, 7), cp852::toUtf8(Cp852View::fromBytes(item.weighted)));
                }
                EXPECT_EQ(console.text(left + 39, row, 5), cp852::toUtf8(Cp852View::fromBytes(item.maximum)));
            }
            std::sort(rowsSeen.begin(), rowsSeen.end());
            EXPECT_EQ(rowsSeen, screenRows);
            EXPECT_EQ(console.text(left + 31, top + 18, 7), sheet.total);
            EXPECT_EQ(console.text(left + 31, top + 19, 7), sheet.fifth);
            const std::string place = "(" + std::to_string(sheet.place) + ". helyezés)";
            EXPECT_EQ(console.text(left + 16, top + 18, static_cast<int>(cp852::fromUtf8(place).size())), place);
        };
        console.pushKey(key::Enter);
        showTeamSummary(context, team);
        EXPECT_TRUE(checked);
    }
}

// 30 teams: the screens keep only the last 19 lines; the report has all.
// Day 1 adds a separator line (31 lines); day 2 has none (30 lines).
TEST(ReportMatchesScreens, ThirtyTeamsScrollOnTheScreenOnly) {
    test::TempDir dir;
    std::vector<TeamRecord> teams;
    for (int k = 0; k < MaxTeams; ++k) {
        const std::string name{static_cast<char>('a' + k / 6), static_cast<char>('a' + k % 6)};
        TeamRecord team = teamWithDay(name, 1, {.tasks = static_cast<std::uint16_t>(k % 10 + 1), .completed = k % 7 != 3});
        setDay(team, 2, {.runSeconds = 3000 + 10 * (k % 4), .tasks = static_cast<std::uint16_t>(k % 3)});
        teams.push_back(team);
    }
    // No time points on day 2: its running times only break ties there, and
    // many totals are equal.
    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.scores[2].timePoints = Real6();
    test::writeDataFile(dir.path(), record0, teams);

    expectSameAsOverallScreen(dir.path(), 30);
    expectSameAsDayScreen(dir.path(), 1, 30);
    expectSameAsDayScreen(dir.path(), 2, 30);
}

// Lists of up to 19 lines stay whole on the screen; 19 teams plus a
// separator make 20 lines and the first one scrolls away.
TEST(ReportMatchesScreens, NineteenAndTwentyLines) {
    for (bool withSeparator : {false, true}) {
        SCOPED_TRACE(withSeparator ? "with separator" : "without separator");
        test::TempDir dir;
        std::vector<TeamRecord> teams;
        for (int k = 0; k < 19; ++k) {
            const std::string name{'k', static_cast<char>('a' + k)};
            teams.push_back(teamWithDay(name, 1, {.tasks = static_cast<std::uint16_t>(k + 1),
                                                  .completed = !(withSeparator && k == 0)}));
        }
        test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
        expectSameAsDayScreen(dir.path(), 1, 19);
        expectSameAsOverallScreen(dir.path(), 19);
    }
}

TEST(ReportMatchesScreens, EmptyCompetitionShowsAnEmptyWindow) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {});
    expectSameAsOverallScreen(dir.path(), 0);
    expectSameAsDayScreen(dir.path(), 1, 0);
}

}  // namespace
}  // namespace zk::report
