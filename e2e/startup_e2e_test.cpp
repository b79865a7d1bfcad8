// Start-up and shut-down of zerkam15 in a real terminal: without a data
// file, with a truncated one, and with standard input or output elsewhere.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

class StartUpE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
    std::unique_ptr<TmuxSession> start() {
        TmuxOptions options;
        options.afterExit = kShellStateAfterExit;
        return std::make_unique<TmuxSession>(viewerCommand(dir_.path()), options);
    }
    TempDir dir_;
};

TEST_F(StartUpE2E, WithoutDataFileEveryStepAppearsAndTheEndIsCleanAndSaysWhy) {
    auto s = start();
    ASSERT_TRUE(s->waitFor("2002.07.29.")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    {
        Grid g = s->cells();
        expectStatusLine(g);
        expectTitleBox(g);
        EXPECT_TRUE(rowIsBlank(g, 1));
    }

    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Az adatállományt nem lehet megnyitni.")) << s->screenText();
    ASSERT_TRUE(s->waitStable());  // the message halts while it waits for its key
    expectCannotOpenMessage(s->cells());

    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Zerkam 15")) << s->screenText();
    ASSERT_TRUE(s->waitStable(std::chrono::milliseconds(5000), std::chrono::milliseconds(300)));
    {
        Grid g = s->cells();
        expectTitleBox(g);
        for (int row : {1, 2, 7, 15, 24, 25}) EXPECT_TRUE(rowIsBlank(g, row)) << "row " << row << "\n" << s->screenText();
    }

    // The run did not do its work: exit code 1, and once the terminal is
    // given back, the path tried and why it failed (the line may wrap).
    s->sendKeys("Enter");
    EXPECT_EQ(s->waitExit(), 1);
    expectShellStateAfterExit(*s, 1);
    std::string after = s->screenText();
    std::string joined = after;  // the rows as one text: a wrapped line joins up again
    std::erase(joined, '\n');
    EXPECT_NE(joined.find("zerkam15: cannot open the data file " + dir_.path() + "15korvex.dat: No such file or directory"),
              std::string::npos)
        << after;
}

TEST_F(StartUpE2E, TruncatedFileEndsWithRuntimeError100AndAUsableTerminal) {
    {
        std::ofstream out(dir_.path() + "15korvex.dat", std::ios::binary);
        out << std::string(700, '\0');  // record 0 and an incomplete team record
    }
    auto s = start();
    ASSERT_TRUE(s->waitFor("2002.07.29.")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->sendKeys("Enter");
    EXPECT_EQ(s->waitExit(), 100);
    EXPECT_TRUE(s->waitFor("Runtime error 100")) << s->screenText();
    expectShellStateAfterExit(*s, 100);
}

struct Redirection {
    const char* name;
    const char* shell;  // redirections of the program; $out the output file, $err the error file
    const char* message;
};

// Without a terminal for its keys or its screen the program says so and
// writes nothing: no escape sequences in the redirected output.
TEST_F(StartUpE2E, WithoutATerminalItSaysSoAndWritesNothing) {
    const Redirection cases[] = {
        {"input from /dev/null", "</dev/null >\"$out\" 2>\"$err\"", "zerkam15: standard input is not a terminal\n"},
        {"input closed", "<&- >\"$out\" 2>\"$err\"", "zerkam15: standard input is not a terminal\n"},
        {"output to a file", ">\"$out\" 2>\"$err\"", "zerkam15: standard output is not a terminal\n"},
        {"output to /dev/null", ">/dev/null 2>\"$err\"", "zerkam15: standard output is not a terminal\n"},
    };
    for (const Redirection& c : cases) {
        const std::string out = dir_.path() + "out", err = dir_.path() + "err";
        std::vector<std::string> words = {out, err};
        for (const std::string& word : viewerCommand(ZK_SOURCE_DIR "/examples/")) words.push_back(word);
        TmuxSession s(shellAround(std::string("out=$1 err=$2; shift 2; exec \"$@\" ") + c.shell, words));
        EXPECT_EQ(s.waitExit(), 1) << c.name;
        EXPECT_EQ(fileContents(err), c.message) << c.name;
        EXPECT_EQ(fileContents(out), "") << c.name;
        EXPECT_EQ(s.paneFormat("#{alternate_on}"), "0") << c.name;
    }
}

}  // namespace
}  // namespace zk::test
