// The two-level main menu on the headless console, with competitions made in
// memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/competition.h"
#include "shell/console/main_menu.h"
#include "shell/console/status_line.h"
#include "text/cp852.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk {
namespace {

constexpr std::uint8_t kActive = 0x7E;
constexpr std::uint8_t kPlain = 0x08;

class MainMenuTest : public ::testing::Test {
protected:
    void withTeams(int count) {
        comp->teamCount = static_cast<std::uint8_t>(count);
        for (int i = 1; i <= count; ++i) {
            const Cp852Text name = Cp852Text::fromBytes("Team " + std::string(1, static_cast<char>('A' + i - 1)));
            comp->teams[i].teamName = name;
        }
    }
    void down(int n = 1) {
        for (int i = 0; i < n; ++i) con.pushExtended(key::Down);
    }
    void run() {
        ScreenContext context{tk, *comp, statusLine};
        runMainMenu(context, state);
    }
    // Checks at the n-th key read (1-based).
    void atKey(int n, std::function<void()> check) { checks.emplace_back(n, std::move(check)); }

    void SetUp() override {
        con.beforeKeyRead = [this] {
            ++keysRead;
            for (auto& [n, check] : checks) {
                if (n == keysRead) check();
            }
        };
    }

    HeadlessConsole con;
    Toolkit tk{con};
    std::unique_ptr<Competition> comp = std::make_unique<Competition>();
    Cp852Text statusLine = makeStatusLine();
    MainMenuState state;
    int keysRead = 0;
    std::vector<std::pair<int, std::function<void()>>> checks;
};

TEST_F(MainMenuTest, TeamMenuKeepsItsRowAcrossDays) {
    withTeams(8);
    down();               // day 2
    con.pushKey(key::Enter);
    down(4);              // team 5
    con.pushKey(key::Esc);
    down();               // day 3
    con.pushKey(key::Enter);
    con.pushKey(key::Esc);  // key 16: the team menu of day 3
    con.pushKey(key::Esc);
    atKey(16, [this] {
        // Nine rows (8 teams and the summary), all visible: team 5 is line 5.
        EXPECT_EQ(con.attrAt(4, 16), kActive);
        EXPECT_EQ(con.text(4, 16, 6), "Team E");
        EXPECT_EQ(con.attrAt(4, 15), kPlain);
        // The day menu stays on screen with day 3 current.
        EXPECT_EQ(con.attrAt(4, 5), kActive);
        EXPECT_EQ(con.text(4, 5, 7), " 3. nap");
    });
    run();
    EXPECT_EQ(state.currentDay, 3);
    EXPECT_EQ(state.currentTeam, 5);
    EXPECT_EQ(con.pendingKeys(), 0u);
    // Both menus closed at the end.
    for (int row = 2; row <= 21; ++row) EXPECT_EQ(con.text(3, row, 28), std::string(28, ' ')) << row;
}

TEST_F(MainMenuTest, NoTeamsLeavesOnlyTheSummaryRow) {
    withTeams(0);
    down(5);                 // the teams row
    con.pushKey(key::Enter);
    con.pushKey(key::Enter);  // the summary row under "teams": nothing opens
    con.pushKey(key::Esc);    // key 13
    con.pushKey(key::Esc);
    atKey(13, [this] {
        // A window of one interior row, (3, 11)-(30, 13).
        EXPECT_EQ(con.charAt(3, 11), 0xC9);
        EXPECT_EQ(con.charAt(3, 13), 0xC8);
        EXPECT_EQ(con.text(4, 12, 26), "    ö s s z e s í t é s   ");
        EXPECT_EQ(con.attrAt(4, 12), kActive);
        EXPECT_EQ(con.text(33, 3, 46), std::string(46, ' '));
    });
    run();
    EXPECT_EQ(con.pendingKeys(), 0u);
    EXPECT_EQ(state.currentTeam, 1);
}

TEST_F(MainMenuTest, ThirtyTeamsReachRow23) {
    withTeams(26);  // letters A..Z; the remaining four get other names
    for (int i = 27; i <= 30; ++i) comp->teams[i].teamName = "Team " + std::to_string(i);
    comp->teamCount = 30;
    con.pushKey(key::Enter);          // day 1
    con.pushExtended(key::End);       // keys 2, 3: the summary row
    con.pushKey(key::Esc);            // key 4
    con.pushKey(key::Esc);
    atKey(4, [this] {
        EXPECT_EQ(con.charAt(3, 23), 0xC8);  // bottom frame of 11 visible rows
        EXPECT_EQ(con.charAt(30, 23), 0xBC);
        // End shows the last page: rows 21..31, the summary row current.
        EXPECT_EQ(con.text(4, 22, 26), "    ö s s z e s í t é s   ");
        EXPECT_EQ(con.attrAt(4, 22), kActive);
        EXPECT_EQ(con.text(4, 12, 6), "Team U");
        EXPECT_EQ(tk.menuVisibleRows(), 11);
    });
    run();
    EXPECT_EQ(state.currentTeam, 31);
}

TEST_F(MainMenuTest, ADayNameCorrectedOnTheBasicDataScreenShowsInTheDayMenu) {
    for (int d = 1; d <= Days; ++d) comp->dayMaxima[d] = {100, 0, 0, 0};
    down(4);                  // keys 1..8: the basic data row
    con.pushKey(key::Enter);  // 9
    con.pushKey(key::Enter);  // 10: terrain
    con.pushUtf8("Erdei");    // 11..15: over day 1's "nap"
    for (int i = 0; i < 1 + 1 + 6 + 16; ++i) con.pushKey(key::Enter);  // to 39: the rest of both windows
    con.pushKey(key::Esc);    // key 40: the day menu again
    atKey(40, [this] {
        EXPECT_EQ(con.text(4, 3, 26), " 1. Erdei                 ");
        EXPECT_EQ(con.text(4, 4, 26), " 2. nap                   ");
        EXPECT_EQ(con.attrAt(4, 7), kActive);  // the basic data row stays current
    });
    run();
    EXPECT_EQ(con.pendingKeys(), 0u);
    // "Erdei" over "nap", the rest of the 22-character field blank.
    EXPECT_EQ(comp->dayNames[1], Cp852Text::fromBytes("Erdei" + std::string(17, ' ')));
}

// The roster's correction is in the competition when the menu goes on: the
// team keeps its row and label, and its roster opened again is titled with
// the new name.
TEST_F(MainMenuTest, ATeamRenamedOnTheRosterKeepsItsRowInTheTeamMenu) {
    withTeams(3);
    down(5);                  // keys 1..10: the teams row
    con.pushKey(key::Enter);  // 11
    con.pushKey(key::Enter);  // 12: team A's roster
    con.pushUtf8("Omega");    // 13..17: over "Team "
    for (int i = 0; i < 6; ++i) con.pushKey(key::Enter);  // to 23: the name and the five persons
    con.pushKey(key::Enter);  // key 24: the team menu again; team A's roster
    for (int i = 0; i < 6; ++i) con.pushKey(key::Enter);  // 25..30
    con.pushKey(key::Esc);    // 31: the team menu
    con.pushKey(key::Esc);
    atKey(24, [this] {
        EXPECT_EQ(con.text(4, 12, 6), "Team A");
        EXPECT_EQ(con.attrAt(4, 12), kActive);
    });
    atKey(25, [this] {
        // A title of 8 characters with its blanks starts at 33 + 22 - 4.
        EXPECT_EQ(con.text(51, 2, 8), " OmegaA ");
        EXPECT_EQ(con.text(56, 4, 20), "OmegaA              ");
    });
    run();
    EXPECT_EQ(keysRead, 32);
    EXPECT_EQ(comp->teams[1].teamName, "OmegaA");
    EXPECT_EQ(comp->teams[2].teamName, "Team B");
    EXPECT_EQ(con.pendingKeys(), 0u);
}

TEST_F(MainMenuTest, DeleteInsertAndF1RedrawTheMenuOnTheSameRow) {
    withTeams(3);
    down(2);  // day 3
    for (int scan : {key::Del, key::Ins, key::F1}) con.pushExtended(scan);
    con.pushKey(key::Enter);
    down();
    for (int scan : {key::Del, key::Ins, key::F1}) con.pushExtended(scan);
    con.pushKey(key::Esc);
    con.pushKey(key::Esc);
    run();
    EXPECT_EQ(state.currentDay, 3);
    EXPECT_EQ(state.currentTeam, 2);
    // Each of these keys runs the menu again with its opening animation: the
    // day menu opens 1 + 3 + 1 (after the team loop) times with 5 frames and
    // closes once; the team menu opens 1 + 3 times with 3 frames and is
    // closed after each of its four ends.
    int dayOpen = 5 * 30, teamOpen = 3 * 30;
    int expected = 5 * dayOpen + 4 * teamOpen + 4 * teamOpen + dayOpen;
    EXPECT_EQ(con.totalWait(), expected);
}

}  // namespace
}  // namespace zk
