// The Windows viewer under wine on the demo competition, checked on its own
// (a fault shared with the Linux viewer would pass the side-by-side walk):
// both menus with the arrow and page keys and with letters, a team's day
// sheet and a day ranking with the values worked out from the demo's
// results.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pane_comparison.h"
#include "screen_checks.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

class WineMenusAndScreensE2E : public WineE2E {
protected:
    void SetUp() override {
        WineE2E::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_THROW(session_ = startViewer({windowsDemoFolder()}));
        session_->sendKeys("Enter");
        ASSERT_TRUE(session_->waitFor(" Versenynap ")) << session_->screenText();
        settle();
    }

    void settle() { ASSERT_TRUE(session_->waitStable()) << session_->screenText(); }
    // A key that changes the screen, then until the change has settled.
    void press(const std::string& key) {
        const std::string before = session_->snapshot();
        sendKeyToWine(*session_, key);
        ASSERT_TRUE(session_->waitSettledAfter(before)) << session_->screenText();
    }
    // Day menu row 1..4 chosen with Enter: that day's team menu.
    void chooseDay(int row) {
        sendKeyToWine(*session_, "Home");
        for (int i = 1; i < row; ++i) sendKeyToWine(*session_, "Down");
        sendKeyToWine(*session_, "Enter");
        ASSERT_TRUE(session_->waitFor(" Csapat ")) << session_->screenText();
        settle();
    }

    std::unique_ptr<TmuxSession> session_;
};

TEST_F(WineMenusAndScreensE2E, BothMenusWithArrowsPagesAndLetters) {
    press("Down");
    press("End");
    press("Up");
    expectDayMenuOnTheTeamsRow(cellsAsSeen(*session_));
    ASSERT_NO_FATAL_FAILURE(chooseDay(2));
    {
        Grid g = cellsAsSeen(*session_);
        expectFrame(g, 3, 11, 30, 23, 12, 8);
        expectRun(g, 12, 11, " Csapat ", White, Black);
        expectTeamPage(g, 1, 1);
    }
    ASSERT_NO_FATAL_FAILURE(expectTeamMenuMoves(*session_, sendKeyToWine, cellsAsSeen));
    // Escape back to the day menu, which kept day 2; the team menu is gone.
    press("Escape");
    {
        Grid g = cellsAsSeen(*session_);
        expectRun(g, 4, 4, " 2. Erdei verseny         ", Yellow, LightGrey);
        for (int row = 11; row <= 23; ++row) EXPECT_EQ(textAt(g, 3, row, 28), std::string(28, ' ')) << row;
    }
}

TEST_F(WineMenusAndScreensE2E, ZebrasDaySheetAndTheDayRankingOfDayOne) {
    ASSERT_NO_FATAL_FAILURE(chooseDay(1));
    session_->sendLiteral("z");
    sendKeyToWine(*session_, "Enter");
    ASSERT_TRUE(session_->waitFor("Zebra (1. nap)")) << session_->screenText();
    settle();
    {
        // Day 1 has only time and tasks maxima (66 and 34). Üstökös ran the
        // day's best 12023 s, Olló has the most tasks, 40:
        // 66 ÷ 12095 × 12023 = 65.607 and 34 ÷ 40 × 10 = 8.500, 74.107 in
        // all, behind eight teams.
        Grid g = cellsAsSeen(*session_);
        expectFrame(g, 33, 2, 78, 23, 47, 16);
        expectRun(g, 47, 2, " Zebra (1. nap) ", White, Black);
        expectRun(g, 35, 4, "Rajtidő:   ", DarkGrey, Black);
        expectRun(g, 46, 4, "08:00:00", DarkGrey, LightGrey);
        expectRun(g, 46, 9, "03:21:35", DarkGrey, LightGrey);
        expectRun(g, 55, 9, "03:20:23", DarkGrey, LightGrey);
        expectRun(g, 64, 11, " 65.607", DarkGrey, LightGrey);
        expectRun(g, 64, 15, "  8.500", DarkGrey, LightGrey);
        expectRun(g, 49, 19, "(9. helyezés)", Yellow, Black);
        expectRun(g, 64, 19, " 74.107", DarkGrey, LightGrey);
        expectStatusLine(g);
    }
    press("Enter");
    press("End");
    sendKeyToWine(*session_, "Enter");
    ASSERT_TRUE(session_->waitFor("1. nap (összesítő)")) << session_->screenText();
    settle();
    {
        // Olló: 66 ÷ 12352 × 12023 + 34 (the most tasks) = 98.242, first;
        // Pók, partial on day 1, last, under the separator.
        Grid g = cellsAsSeen(*session_);
        expectRun(g, 34, 3, "  1. hely: ", Yellow, Black);
        expectRun(g, 45, 3, "Olló:", White, Black);
        expectRun(g, 66, 3, " 98.242  0+", DarkGrey, Black);
        expectRun(g, 34, 17, " " + std::string(42, '-'), DarkGrey, Black);
        expectRun(g, 45, 18, "Pók:", White, Black);
        expectRun(g, 73, 18, "  0-", DarkGrey, Black);
    }
    press("Enter");
    EXPECT_EQ(session_->text(34, 3, 20), std::string(20, ' '));
}

}  // namespace
}  // namespace zk::test
