// Two zerkam15-entry in two terminals on one folder, both in Sas's day 1
// form: each saves, and the file holds what both typed; the journal names
// both stations. The same field typed by both is put to the second judge,
// who keeps the value chosen.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class JudgesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        writeDataFile(dir_.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
    }

    std::unique_ptr<TmuxSession> judge(const char* station) {
        return std::make_unique<TmuxSession>(
            commandLine(builtProgram("zerkam15-entry"), {"--station", station, dir_.path()}));
    }

    static void chooseRow(TmuxSession& s, int n) {
        s.sendKeys("Home");
        for (int i = 1; i < n; ++i) s.sendKeys("Down");
        s.sendKeys("Enter");
    }

    // Sas's day 1 form, open and waiting for a key.
    static void openSasDay1(TmuxSession& s) {
        ASSERT_NO_FATAL_FAILURE(passTitleBox(s));
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 1);
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 1);
        ASSERT_TRUE(s.waitFor("Sas (1. nap)")) << s.screenText();
        ASSERT_TRUE(s.waitInputRead());
    }

    TeamRecord sas() {
        LoadResult load = loadCompetition(dir_.path() + "15korvex.dat");
        EXPECT_TRUE(static_cast<bool>(load));
        if (!load) return TeamRecord{};
        const auto competition = load.takeCompetition();
        for (int t = 1; t <= competition->teamCount; ++t) {
            if (competition->teams[static_cast<std::size_t>(t)].teamName.view() == "Sas") {
                return competition->teams[static_cast<std::size_t>(t)];
            }
        }
        ADD_FAILURE() << "no Sas";
        return TeamRecord{};
    }

    TempDir dir_;
};

TEST_F(JudgesEndToEnd, TwoJudgesInOneFormEachSaveAndTheFileHoldsBoth) {
    const auto start = judge("rajt");
    const auto finish = judge("cél");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*start));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*finish));

    start->sendLiteral("08:00:00");
    start->sendKeys("F2");
    ASSERT_TRUE(start->waitFor("Mentve")) << start->screenText();

    // The tasks count: after the three times, the Vétel count and the two
    // flags.
    for (int i = 0; i < 6; ++i) finish->sendKeys("Enter");
    finish->sendLiteral("7");
    finish->sendKeys("F2");
    ASSERT_TRUE(finish->waitFor("Mentve")) << finish->screenText();

    const TeamRecord saved = sas();
    EXPECT_EQ(saved.days[1].startTime.view(), "08:00:00");
    EXPECT_EQ(saved.days[1].tasksResult, 7);
    const std::string journal = fileText(dir_.path() + "15korvex.jnl");
    EXPECT_NE(journal.find("\"station\":\"rajt\""), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"station\":\"cél\""), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"merge\""), std::string::npos) << journal;
}

TEST_F(JudgesEndToEnd, TheSameFieldTypedByBothIsChosenByTheSecond) {
    const auto first = judge("rajt");
    const auto second = judge("cél");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*first));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*second));

    first->sendLiteral("08:00:00");
    first->sendKeys("F2");
    ASSERT_TRUE(first->waitFor("Mentve")) << first->screenText();

    second->sendLiteral("08:05:00");
    second->sendKeys("F2");
    ASSERT_TRUE(second->waitFor("Mindkét helyen módosult")) << second->screenText();
    EXPECT_TRUE(second->waitFor("1: saját:  08:05:00")) << second->screenText();
    EXPECT_TRUE(second->waitFor("2: rajt ")) << second->screenText();
    EXPECT_TRUE(second->waitFor(":  08:00:00")) << second->screenText();
    ASSERT_TRUE(second->waitInputRead());
    second->sendLiteral("2");
    ASSERT_TRUE(second->waitFor("Mentve")) << second->screenText();

    EXPECT_EQ(sas().days[1].startTime.view(), "08:00:00");
    const std::string journal = fileText(dir_.path() + "15korvex.jnl");
    EXPECT_NE(journal.find("\"kept\":\"theirs\""), std::string::npos) << journal;
}

}  // namespace
}  // namespace zk::test
