// zerkam15-entry in a real terminal ended from outside with a form half
// typed: a hang-up (the terminal closed), a request to terminate, Ctrl-C.
// Each keeps the form's values in 15korvex.rec beside the data file and
// ends with 128 + the signal's number; after the hang-up the next start
// shows the values and offers them back, and F2 saves them.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"
#include "text/cp852.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class EntryRecoveryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        // Sas and Zebra: the menus show them in this order.
        writeDataFile(dir_.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
    }

    std::string recFile() const { return dir_.path() + "15korvex.rec"; }
    std::string dataFile() const { return dir_.path() + "15korvex.dat"; }

    static void chooseRow(TmuxSession& s, int n) {
        s.sendKeys("Home");
        for (int i = 1; i < n; ++i) s.sendKeys("Down");
        s.sendKeys("Enter");
    }

    // Zebra's day 2 form: the start time entered, the finish time typed as
    // far as 11:3, every key read by the program.
    static void halfTypeZebrasDay2(TmuxSession& s) {
        ASSERT_NO_FATAL_FAILURE(passTitleBox(s));
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 2);
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 2);
        ASSERT_TRUE(s.waitFor("Zebra (2. nap)")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        s.sendLiteral("08:00:00");
        s.sendKeys("Enter");
        s.sendLiteral("11:3");
        ASSERT_TRUE(s.waitFor("11:3")) << s.screenText();
        ASSERT_TRUE(s.waitInputRead());
    }

    TempDir dir_;
};

TEST_F(EntryRecoveryEndToEnd, EachWayOutFromOutsideKeepsTheHalfTypedForm) {
    struct Case {
        const char* name;
        int signal;  // 0: Ctrl-C typed
        int exitCode;
    };
    for (const Case& c : {Case{"hang-up", SIGHUP, 129}, Case{"terminate", SIGTERM, 143}, Case{"Ctrl-C", 0, 130}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(recFile());
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {dir_.path()}));
        ASSERT_NO_FATAL_FAILURE(halfTypeZebrasDay2(s));
        if (c.signal != 0) {
            s.sendSignal(c.signal);
        } else {
            s.sendKeys("C-c");
        }
        const auto status = s.waitExit(Millis(10000));
        ASSERT_TRUE(status.has_value()) << s.screenText();
        EXPECT_EQ(*status, c.exitCode);
        EXPECT_EQ(fileText(recFile()),
                  "zerkam15-entry recovery 1\n"
                  "form\tday\n"
                  "team\t2\tZebra\n"
                  "day\t2\n"
                  "field\t0\tRajtidő:\t08:00:00\n"
                  "typing\t1\tCélidő:\t11:3\n");
        if (c.signal != SIGHUP) {
            // The terminal is still there: the way out says where they are.
            EXPECT_TRUE(s.waitFor("zerkam15-entry: the unsaved changes are kept in")) << s.screenText();
        }
    }
}

TEST_F(EntryRecoveryEndToEnd, AfterAHangUpTheNextStartOffersTheValuesAndF2SavesThem) {
    {
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {dir_.path()}));
        ASSERT_NO_FATAL_FAILURE(halfTypeZebrasDay2(s));
        s.sendSignal(SIGHUP);
        const auto status = s.waitExit(Millis(10000));
        ASSERT_TRUE(status.has_value()) << s.screenText();
        EXPECT_EQ(*status, 129);
    }
    ASSERT_TRUE(std::filesystem::exists(recFile()));

    TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {dir_.path()}));
    ASSERT_NO_FATAL_FAILURE(passTitleBox(s));
    ASSERT_TRUE(s.waitFor("Visszaállítsam a mentetlen változásokat? (i/n)")) << s.screenText();
    const std::string offer = s.screenText();
    for (const char* text : {"Mentetlen változások", "Zebra, 2. nap", "Rajtidő: 08:00:00", "Célidő: 11:3 (félbehagyva)"}) {
        EXPECT_NE(offer.find(text), std::string::npos) << text << "\n" << offer;
    }
    ASSERT_TRUE(s.waitStable());
    s.sendLiteral("i");
    ASSERT_TRUE(s.waitFor("Zebra (2. nap)")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    // The finish time goes on where its typing stopped.
    s.sendLiteral("0:00");
    ASSERT_TRUE(s.waitFor("11:30:00")) << s.screenText();
    s.sendKeys("F2");
    ASSERT_TRUE(s.waitFor("Mentve ")) << s.screenText();
    EXPECT_NE(s.screenText().find(" - Zebra, 2. nap"), std::string::npos) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    const std::string menu = s.snapshot();
    s.sendKeys("Escape");
    ASSERT_TRUE(s.waitSettledAfter(menu)) << s.screenText();  // the closing box
    ASSERT_EQ(s.screenText().find("Versenynap"), std::string::npos) << s.screenText();
    s.sendKeys("Enter");
    const auto status = s.waitExit(Millis(10000));
    ASSERT_TRUE(status.has_value()) << s.screenText();
    EXPECT_EQ(*status, 0);

    // A clean end leaves no recovery file; the file holds what was typed.
    EXPECT_FALSE(std::filesystem::exists(recFile()));
    LoadResult load = loadCompetition(dataFile());
    ASSERT_TRUE(static_cast<bool>(load));
    const auto competition = load.takeCompetition();
    bool found = false;
    for (int t = 1; t <= competition->teamCount; ++t) {
        const TeamRecord& team = competition->teams[t];
        if (cp852::toUtf8(team.teamName.text()) != "Zebra") continue;
        found = true;
        EXPECT_EQ(cp852::toUtf8(team.days[2].startTime.text()), "08:00:00");
        EXPECT_EQ(cp852::toUtf8(team.days[2].finishTime.text()), "11:30:00");
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace zk::test
