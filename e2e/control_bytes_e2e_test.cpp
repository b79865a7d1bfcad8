// Day names, team names and persons holding control bytes (ESC sequences,
// BEL, CR, LF, backspace) on a real terminal: each byte is one visible PC
// glyph in its own cell (ESC ←, BEL •, CR ♪, LF ◙, backspace ◘), and
// nothing else on the screen moves, clears, changes colour or rings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/texts.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

constexpr int Active_Fg = Yellow, Active_Bg = LightGrey, Value_Fg = DarkGrey, Value_Bg = LightGrey;

// A field left with Tab: the value as passed over the start of its area in
// Value colours; the rest of the area stays as drawn while editing, blanks
// on light grey.
void expectTabbedField(const Grid& g, int column, int row, const std::string& value, int width) {
    expectRun(g, column, row, value, Value_Fg, Value_Bg);
    const int length = utf8Length(value);
    EXPECT_EQ(textAt(g, column, row, width), padded(value, width)) << "at " << column << "," << row;
    for (int c = column + length; c < column + width; ++c) {
        EXPECT_EQ(g[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)].background,
                  ansiOfPcColour(Value_Bg))
            << "background at " << c << "," << row;
    }
}

class ControlBytesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        CompetitionRecord record0 = plainCompetitionRecord();
        record0.persons[1] = "\x1b[2JNap\x07";  // day names
        record0.persons[2] = "a\rb\nc\bd";
        TeamRecord alfa = namedTeam("");
        alfa.teamName = "\x1b[2J\x07" "Alfa";
        alfa.persons[1] = "\x1b[31mPiros\x1b[0m\x07";
        alfa.persons[2] = "Sor\r\nVege\b\b";
        alfa.persons[3] = "\x1b[H\x1b[2J";
        alfa.persons[4] = "\x07\x07\x07";
        TeamRecord beta = namedTeam("");
        beta.teamName = "Be\rta\n\bX";
        writeDataFile(data_.path(), record0, {alfa, beta, namedTeam("Zeta")});
        session_ = std::make_unique<TmuxSession>(viewerCommand(data_.path()));
    }

    // A key that changes the screen, then until the change has settled.
    void press(const std::string& key) {
        const std::string before = session_->snapshot();
        session_->sendKeys(key);
        ASSERT_TRUE(session_->waitSettledAfter(before)) << session_->screenText();
    }
    // The console row of the team menu whose row text is the label, 0 if none.
    int teamRow(const std::string& label) {
        Grid g = session_->cells();
        for (int row = 12; row <= 23; ++row) {
            if (textAt(g, 4, row, 26) == padded(label, 26)) return row;
        }
        return 0;
    }
    // No BEL has reached the terminal (tmux flags a bell in a window
    // without a client).
    void expectNoBell() { EXPECT_EQ(session_->paneFormat("#{window_bell_flag}"), "0"); }

    void expectDayMenu(const Grid& g) {
        expectFrame(g, 3, 2, 30, 10, 10, 12);
        expectRun(g, 10, 2, " Versenynap ", White, Black);
        EXPECT_EQ(textAt(g, 4, 3, 26), padded(" 1. ←[2JNap•", 26));
        EXPECT_EQ(textAt(g, 4, 4, 26), padded(" 2. a♪b◙c◘d", 26));
        EXPECT_EQ(textAt(g, 4, 5, 26), padded(" 3. nap", 26));
        EXPECT_EQ(textAt(g, 4, 9, 26), "    ö s s z e s í t é s   ");
    }
    // Three teams and the summary row: the window (3, 11)-(30, 16).
    void expectTeamMenu(const Grid& g) {
        expectFrame(g, 3, 11, 30, 16, 12, 8);
        expectRun(g, 12, 11, " Csapat ", White, Black);
        EXPECT_EQ(textAt(g, 4, 15, 26), "    ö s s z e s í t é s   ");
    }
    void expectMainScreen(const Grid& g) {
        expectMainWindow(g);
        expectStatusLine(g);
    }

    TempDir data_;
    std::unique_ptr<TmuxSession> session_;
};

TEST_F(ControlBytesE2E, ShowAsGlyphsOnTheMenusTheDaySheetAndTheRoster) {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.waitFor("2002.07.29.")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    press("Enter");
    {
        Grid g = s.cells();
        expectMainScreen(g);
        expectDayMenu(g);
        expectRun(g, 4, 3, padded(" 1. ←[2JNap•", 26), Active_Fg, Active_Bg);
    }

    press("Enter");  // day 1: the team menu
    const int alfa = teamRow("←[2J•Alfa");
    const int beta = teamRow("Be♪ta◙◘X");
    const int zeta = teamRow("Zeta");
    ASSERT_NE(alfa, 0) << s.screenText();
    ASSERT_NE(beta, 0) << s.screenText();
    ASSERT_NE(zeta, 0) << s.screenText();
    {
        Grid g = s.cells();
        expectMainScreen(g);
        expectDayMenu(g);
        expectTeamMenu(g);
    }
    expectNoBell();

    // The team's day 1 sheet, titled " ←[2J•Alfa (1. nap) ": 20 cells from
    // 33 + 45 div 2 - 10.
    for (int row = 12; row < alfa; ++row) s.sendKeys("Down");
    press("Enter");
    ASSERT_TRUE(s.waitFor(" (1. nap) ")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectMainScreen(g);
        expectDayMenu(g);
        expectTeamMenu(g);
        expectFrame(g, 33, 2, 78, 23, 45, 20);
        expectRun(g, 45, 2, " ←[2J•Alfa (1. nap) ", White, Black);
        expectRun(g, 35, 4, "Rajtidő:", DarkGrey, Black);
        expectRun(g, 46, 8, "Saját:   Legjobb: Pont:    Max:", DarkGrey, Black);
        expectRun(g, 35, 19, "Összesen:", DarkGrey, Black);
    }
    expectNoBell();
    press("Enter");   // the sheet closes
    press("Escape");  // back to the day menu

    // The teams row, then the same team's roster: " ←[2J•Alfa " from 33 + 22 - 5.
    for (int i = 0; i < 5; ++i) s.sendKeys("Down");
    press("Enter");
    ASSERT_TRUE(s.waitFor(" Csapat ")) << s.screenText();
    press("Enter");
    ASSERT_TRUE(s.waitFor("Csapat neve:")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectFrame(g, 33, 2, 78, 13, 50, 11);
        expectRun(g, 50, 2, " ←[2J•Alfa ", White, Black);
        expectRun(g, 56, 4, padded("←[2J•Alfa", 20), Active_Fg, Active_Bg);
    }
    // Tab keeps each value: on to the last member, with all the others shown.
    for (int i = 0; i < 5; ++i) s.sendKeys("Tab");
    // Until the last member's field, drawn when it is reached, has settled.
    ASSERT_TRUE(s.waitFor("-" + std::string(29, ' '))) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectMainScreen(g);
        expectDayMenu(g);
        expectTeamMenu(g);
        expectFrame(g, 33, 2, 78, 13, 50, 11);
        expectRun(g, 36, 4, "Csapat neve:", DarkGrey, Black);
        expectTabbedField(g, 56, 4, "←[2J•Alfa", 20);
        expectRun(g, 36, 6, "Kapitány:", DarkGrey, Black);
        expectTabbedField(g, 46, 6, "←[31mPiros←[0m•", 30);
        expectRun(g, 39, 8, "Tagok:", DarkGrey, Black);
        expectTabbedField(g, 46, 8, "Sor♪◙Vege◘◘", 30);
        expectTabbedField(g, 46, 9, "←[H←[2J", 30);
        expectTabbedField(g, 46, 10, "•••", 30);
        expectRun(g, 46, 11, padded("-", 30), Active_Fg, Active_Bg);
        for (int row = 14; row <= 23; ++row) EXPECT_EQ(textAt(g, 33, row, 46), std::string(46, ' ')) << row;
    }
    expectNoBell();

    press("Tab");  // the roster closes
    press("Escape");
    press("Escape");
    ASSERT_TRUE(s.waitFor("Zerkam 15")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    s.sendKeys("Enter");
    EXPECT_EQ(s.waitExit(), 0);
    expectNoBell();
}

}  // namespace
}  // namespace zk::test
