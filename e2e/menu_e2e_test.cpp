// The main menu of zerkam15 on the demo competition in a real terminal: the
// day menu and the team menu with the arrow and page keys, the letter search
// with accented letters typed as UTF-8, Escape back and out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

class MenuE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        session_ = std::make_unique<TmuxSession>(demoCommand());
        ASSERT_NO_FATAL_FAILURE(passTitleBox(*session_));
        ASSERT_TRUE(session_->waitFor("Versenynap")) << session_->screenText();
        ASSERT_TRUE(session_->waitStable());
    }

    void press(const std::string& key) {
        session_->sendKeys(key);
        ASSERT_TRUE(session_->waitStable()) << session_->screenText();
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
    ASSERT_TRUE(session_->waitStable());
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

}  // namespace
}  // namespace zk::test
