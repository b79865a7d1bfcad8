// The main menu of zerkam15 on the demo competition in a real terminal: the
// day menu and the team menu with the arrow and page keys, the letter search
// with accented letters typed as UTF-8, Escape back and out; and the same
// keys under a TERM that is not tmux's own.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "screen_checks.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

class MenuE2E : public ::testing::Test {
protected:
    void SetUp() override { startDemo({}); }

    // The demo competition up to its day menu.
    void startDemo(const TmuxOptions& options) {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        session_ = std::make_unique<TmuxSession>(demoCommand(), options);
        ASSERT_NO_FATAL_FAILURE(passTitleBox(*session_));
        ASSERT_TRUE(session_->waitFor("Versenynap")) << session_->screenText();
        ASSERT_TRUE(session_->waitStable());
    }

    // A key that changes the screen, then until the change has settled.
    void press(const std::string& key) {
        const std::string before = session_->snapshot();
        session_->sendKeys(key);
        ASSERT_TRUE(session_->waitSettledAfter(before)) << session_->screenText();
    }

    void expectTeamPage(int top, int current) { zk::test::expectTeamPage(session_->cells(), top, current); }

    std::unique_ptr<TmuxSession> session_;
};

TEST_F(MenuE2E, MovingThroughBothMenusAndOut) {
    {
        Grid g = session_->cells();
        expectFrame(g, 3, 2, 30, 10, 10, 12);
        expectRun(g, 10, 2, " Versenynap ", White, Black);
        expectRun(g, 4, 3, " 1. Tájékozódási túra     ", Yellow, LightGrey);
        expectRun(g, 4, 9, "    ö s s z e s í t é s   ", DarkGrey, Black);
    }
    // Day menu: Down, End, Up, Home.
    press("Down");
    press("End");
    press("Up");
    expectDayMenuOnTheTeamsRow(session_->cells());
    press("Home");
    press("Down");  // day 2
    press("Enter");
    ASSERT_TRUE(session_->waitFor("Csapat"));
    ASSERT_TRUE(session_->waitStable());
    {
        Grid g = session_->cells();
        expectFrame(g, 3, 11, 30, 23, 12, 8);  // " Csapat " starts at 3 + 13 - 4
        expectRun(g, 12, 11, " Csapat ", White, Black);
    }
    expectTeamPage(1, 1);
    ASSERT_NO_FATAL_FAILURE(
        expectTeamMenuMoves(*session_, [](TmuxSession& s, const std::string& key) { s.sendKeys(key); }));

    // Escape back to the day menu, which kept day 2; the team menu is gone.
    press("Escape");
    {
        Grid g = session_->cells();
        expectRun(g, 4, 4, " 2. Erdei verseny         ", Yellow, LightGrey);
        for (int row = 11; row <= 23; ++row) EXPECT_EQ(textAt(g, 3, row, 28), std::string(28, ' ')) << row;
    }
    // Day 3's team menu opens on the row left last.
    press("Down");
    press("Enter");
    expectTeamPage(5, 5);
    press("Escape");
    press("Escape");
    ASSERT_TRUE(session_->waitFor("Zerkam 15"));
    ASSERT_TRUE(session_->waitStable());
    {
        Grid g = session_->cells();
        expectTitleBox(g);
        EXPECT_TRUE(rowIsBlank(g, 25));
    }
    session_->sendKeys("Enter");
    EXPECT_EQ(session_->waitExit(), 0);
}

// Under a TERM that is not tmux's own, as users set it in their shell
// start-up files, tmux sends Home and End as ESC [ 1 ~ and ESC [ 4 ~, which
// the xterm descriptions do not know. Both menus still move with Home, End
// and PgDn, and a control sequence no key has (ESC [ 99 ~) is dropped whole
// instead of being read as Esc. The current row is told by its background
// alone (light grey, the others black): xterm has 8 colours, its bright
// foregrounds come as bold.
class ForeignTermMenuE2E : public MenuE2E, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        TmuxOptions options;
        options.term = GetParam();
        startDemo(options);
    }

    void sendUnknownSequence() {
        session_->sendBytes("\x1b[99~");
        ASSERT_TRUE(session_->waitInputRead());
        ASSERT_TRUE(session_->waitStable()) << session_->screenText();
    }

    // Menu rows top.. on console rows firstConsoleRow.., labels[row] the
    // label of each menu row ("" where it is not checked).
    void expectCurrentRow(int firstConsoleRow, int lines, const std::vector<std::string>& labels, int top,
                          int current) {
        Grid g = session_->cells();
        for (int line = 0; line < lines; ++line) {
            const int row = top + line;
            const int consoleRow = firstConsoleRow + line;
            const std::string& label = labels[static_cast<std::size_t>(row)];
            if (!label.empty()) {
                const std::string padded = label + std::string(static_cast<std::size_t>(26 - utf8Length(label)), ' ');
                EXPECT_EQ(textAt(g, 4, consoleRow, 26), padded) << "row " << consoleRow;
            }
            EXPECT_EQ(g[consoleRow - 1][4].background, ansiOfPcColour(row == current ? LightGrey : Black))
                << "menu row " << row << ", current " << current << "\n"
                << session_->screenText();
        }
    }
    // The day menu's 7 rows on console rows 3 to 9.
    void expectDayRow(int current) {
        static const std::vector<std::string> labels = {
            "", " 1. Tájékozódási túra     ", " 2. Erdei verseny         ", "", "", "    a l a p a d a t o k   ",
            "    c s a p a t o k       ", "    ö s s z e s í t é s   ",
        };
        expectCurrentRow(3, 7, labels, 1, current);
    }
    void expectTeamRows(int top, int current) { expectCurrentRow(12, 11, kTeamRows, top, current); }

    // The day menu has not ended: no closing box with its "Zerkam 15" at
    // (36, 9), and the program still runs.
    void expectNoClosingBox() {
        Grid g = session_->cells();
        EXPECT_NE(textAt(g, 36, 9, 9), "Zerkam 15") << session_->screenText();
        EXPECT_FALSE(session_->exitStatus().has_value());
    }
};

TEST_P(ForeignTermMenuE2E, DayMenuMovesAndDropsAnUnknownSequence) {
    expectDayRow(1);
    press("End");
    expectDayRow(7);
    press("Home");
    expectDayRow(1);
    press("PageDown");  // all 7 rows on the page: to the last one
    expectDayRow(7);
    press("Home");
    sendUnknownSequence();
    expectNoClosingBox();
    expectDayRow(1);
    press("Down");  // keys are read as before
    expectDayRow(2);
}

TEST_P(ForeignTermMenuE2E, TeamMenuMovesAndDropsAnUnknownSequence) {
    press("Down");  // day 2
    press("Enter");
    ASSERT_TRUE(session_->waitFor("Csapat")) << session_->screenText();
    ASSERT_TRUE(session_->waitStable());
    expectTeamRows(1, 1);
    press("PageDown");  // from row 1: row 12, and the last full page, rows 6 to 16
    expectTeamRows(6, 12);
    press("Home");
    expectTeamRows(1, 1);
    press("End");
    expectTeamRows(6, 16);
    sendUnknownSequence();
    expectTeamRows(6, 16);
    press("Home");
    sendUnknownSequence();
    expectTeamRows(1, 1);
    // A lone Esc is still Esc: back to the day menu, on day 2.
    press("Escape");
    EXPECT_EQ(session_->screenText().find("Csapat"), std::string::npos) << session_->screenText();
    expectDayRow(2);
    expectNoClosingBox();
}

INSTANTIATE_TEST_SUITE_P(Term, ForeignTermMenuE2E, ::testing::Values("xterm-256color", "xterm"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) c = c == '-' ? '_' : c;
                             return name;
                         });

// What a terminal sends with Alt, and the strings it sends on its own, come
// as Esc followed at once by more: each is one sequence, dropped whole, and
// neither ends the program nor moves the menu. A Down after each shows that
// the menu still reads keys; the closing box never appears.
TEST_F(MenuE2E, AltKeysAndTerminalStringsDoNotEndTheProgram) {
    struct Sent {
        const char* name;
        std::string bytes;
    };
    const Sent sent[] = {
        {"Alt+a", "\x1b" "a"},
        {"Alt+q", "\x1b" "q"},
        {"OSC with BEL", "\x1b]0;x\x07"},
        {"OSC with ST", "\x1b]2;cim\x1b\\"},
        {"DCS with ST", "\x1bP1$r0m\x1b\\"},
    };
    int row = 3;  // the current row of the day menu, day 1
    for (const auto& s : sent) {
        session_->sendBytes(s.bytes);
        session_->sendKeys("Down");
        ++row;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        bool moved = false;
        while (!moved && std::chrono::steady_clock::now() < deadline) {
            moved = session_->cell(4, row).background == ansiOfPcColour(LightGrey);
            if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(moved) << s.name << "\n" << session_->screenText();
        EXPECT_EQ(session_->cell(4, row - 1).background, ansiOfPcColour(Black)) << s.name;
        EXPECT_NE(session_->screenText().find("Versenynap"), std::string::npos) << s.name;
        EXPECT_FALSE(session_->exitStatus().has_value()) << s.name;
    }
}

}  // namespace
}  // namespace zk::test
