// The Windows viewer under wine in an 80 x 25 tmux pane, started and ended
// as a user does it: on the demo competition to the main window and out
// through the closing box, Ctrl-C, without a data file, with a truncated
// one. Each way out gives the console back: line editing, echo and the
// cursor on again.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pane_comparison.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

class WineStartAndEndE2E : public WineE2E {
protected:
    std::unique_ptr<TmuxSession> start(const std::string& folder) {
        TmuxOptions options;
        options.afterExit = kShellStateAfterExit;
        std::unique_ptr<TmuxSession> s;
        EXPECT_NO_THROW(s = startViewer({folder}, options));
        return s;
    }

    // After the program has ended with `code`.
    static void expectConsoleGivenBack(TmuxSession& s, int code) {
        EXPECT_EQ(s.waitExit(TmuxSession::Millis(10000)), code);
        expectShellStateAfterExit(s, code);
        EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1");
    }
};

TEST_F(WineStartAndEndE2E, DemoToTheMainWindowAndOutThroughTheClosingBox) {
    auto s = start(windowsDemoFolder());
    ASSERT_TRUE(s);
    {
        Grid g = cellsAsSeen(*s);
        expectTitleBox(g);
        expectStatusLine(g);
        EXPECT_TRUE(rowIsBlank(g, 1));
    }
    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor(" Versenynap ")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    {
        Grid g = cellsAsSeen(*s);
        expectMainWindow(g);
        expectStatusLine(g);
        expectFrame(g, 3, 2, 30, 10, 10, 12);
        expectRun(g, 10, 2, " Versenynap ", White, Black);
        expectRun(g, 4, 3, " 1. Tájékozódási túra     ", Yellow, LightGrey);
        expectRun(g, 4, 4, " 2. Erdei verseny         ", DarkGrey, Black);
        expectRun(g, 4, 9, "    ö s s z e s í t é s   ", DarkGrey, Black);
    }
    // Escape from the day menu: the screen cleared, the closing box alone.
    const std::string dayMenu = s->screenText();
    s->sendKeys("Escape");
    ASSERT_TRUE(s->waitForChange(dayMenu));
    ASSERT_TRUE(s->waitStable(TmuxSession::Millis(5000), TmuxSession::Millis(300)));
    {
        Grid g = cellsAsSeen(*s);
        expectTitleBox(g);
        for (int row : {1, 2, 7, 15, 24, 25}) EXPECT_TRUE(rowIsBlank(g, row)) << "row " << row << "\n" << s->screenText();
    }
    s->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(expectConsoleGivenBack(*s, 0));
}

TEST_F(WineStartAndEndE2E, CtrlCInTheDayMenuEndsWith130) {
    auto s = start(windowsDemoFolder());
    ASSERT_TRUE(s);
    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor(" Versenynap ")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->sendKeys("C-c");
    ASSERT_NO_FATAL_FAILURE(expectConsoleGivenBack(*s, 130));
}

TEST_F(WineStartAndEndE2E, WithoutDataFileTheMessageThenTheEndWithExitCode1) {
    TempDir dir;
    auto s = start(windowsPath(dir.path()));
    ASSERT_TRUE(s);
    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Az adatállományt nem lehet megnyitni.")) << s->screenText();
    ASSERT_TRUE(s->waitStable());  // the message halts while it waits for its key
    expectCannotOpenMessage(cellsAsSeen(*s));
    const std::string message = s->screenText();
    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitForChange(message));
    ASSERT_TRUE(s->waitStable(TmuxSession::Millis(5000), TmuxSession::Millis(300)));
    {
        Grid g = cellsAsSeen(*s);
        expectTitleBox(g);
        EXPECT_TRUE(rowIsBlank(g, 25));
    }
    s->sendKeys("Enter");
    // Exit code 1: the data file could not be opened.
    ASSERT_NO_FATAL_FAILURE(expectConsoleGivenBack(*s, 1));
}

TEST_F(WineStartAndEndE2E, TruncatedFileEndsWithRuntimeError100) {
    TempDir dir;
    {
        std::ofstream out(dir.path() + "15korvex.dat", std::ios::binary);
        out << std::string(700, '\0');  // record 0 and an incomplete team record
    }
    auto s = start(windowsPath(dir.path()));
    ASSERT_TRUE(s);
    s->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(expectConsoleGivenBack(*s, 100));
    EXPECT_TRUE(s->waitFor("Runtime error 100")) << s->screenText();
}

}  // namespace
}  // namespace zk::test
