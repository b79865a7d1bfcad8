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

// The demo's 15 teams in name order, then the summary row: 16 rows, of
// which the team menu shows 11, on console rows 12 to 22.
const std::vector<std::string> kTeamRows = {
    "",       "Alma",   "Álmos", "Farkasok", "Farkas",  "Olló",   "Óra",   "Ökör",  "Pók",
    "SÓLYOM", "Sólyom", "Üstökös", "Xénia",  "Yeti",    "Vadász", "Zebra", "    ö s s z e s í t é s   ",
};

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
    void type(const std::string& utf8) {
        session_->sendLiteral(utf8);
        ASSERT_TRUE(session_->waitStable()) << session_->screenText();
    }

    // The team menu shows rows top..top+10 with `current` in Active colours
    // (yellow on light grey) and the others in Plain (dark grey on black).
    void expectTeamPage(int top, int current) {
        Grid g = session_->cells();
        for (int line = 1; line <= 11; ++line) {
            const int row = top + line - 1;
            std::string label = kTeamRows[static_cast<std::size_t>(row)];
            label += std::string(static_cast<std::size_t>(26 - utf8Length(label)), ' ');
            if (row == current) {
                expectRun(g, 4, 11 + line, label, Yellow, LightGrey);
            } else {
                expectRun(g, 4, 11 + line, label, DarkGrey, Black);
            }
        }
    }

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
    {
        Grid g = session_->cells();
        expectRun(g, 4, 8, "    c s a p a t o k       ", Yellow, LightGrey);
        expectRun(g, 4, 4, " 2. Erdei verseny         ", DarkGrey, Black);
    }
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
    press("Down");
    press("Down");
    expectTeamPage(1, 3);
    // PgDn from row 3 with 16 rows and 11 visible: row 14, the last full page.
    press("PageDown");
    expectTeamPage(6, 14);
    press("PageDown");
    expectTeamPage(6, 16);
    press("PageUp");
    expectTeamPage(5, 5);
    press("End");
    expectTeamPage(6, 16);
    press("Home");
    expectTeamPage(1, 1);
    // Down past the page scrolls it by one row.
    for (int i = 0; i < 11; ++i) session_->sendKeys("Down");
    ASSERT_TRUE(session_->waitStable());
    expectTeamPage(2, 12);
    press("Up");
    expectTeamPage(2, 11);

    // Letter search, typed as UTF-8: ö finds Ökör, ü finds Üstökös, s finds
    // the first S; upper case is ignored.
    type("ö");
    expectTeamPage(6, 7);
    type("Ü");
    expectTeamPage(6, 7);
    type("ü");
    expectTeamPage(6, 11);
    type("s");
    expectTeamPage(6, 9);
    type("o");
    expectTeamPage(5, 5);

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
