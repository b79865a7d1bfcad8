// Two zerkam15-entry of the Windows build under wine on one folder, both in
// Sas's day 1 form: one types the start time, the other the tasks count;
// both save (LockFileEx for the save alone, the second merging onto the
// first), and the file holds both, the journal names both stations.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;
constexpr Millis kScreenTimeout(30000);

class WineEntryJudges : public WineE2E {
protected:
    std::unique_ptr<TmuxSession> judge(const std::string& folder, const char* station) {
        return startUnderWine(wineSetup(), windowsProgram("zerkam15-entry.exe"),
                              {"--station", station, windowsPath(folder)}, "2002.07.29.");
    }

    static void openSasDay1(TmuxSession& s) {
        sendKeyToWine(s, "Enter");  // the title box
        ASSERT_TRUE(s.waitFor("Versenynap", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        sendKeyToWine(s, "Enter");  // day 1
        ASSERT_TRUE(s.waitFor("Csapat ═", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        sendKeyToWine(s, "Enter");  // Sas, the first
        ASSERT_TRUE(s.waitFor("Sas (1. nap)", kScreenTimeout)) << s.screenText();
        ASSERT_TRUE(s.waitStable());
    }
};

TEST_F(WineEntryJudges, TwoJudgesInOneFormEachSaveAndTheFileHoldsBoth) {
    ASSERT_TRUE(std::filesystem::exists(windowsProgram("zerkam15-entry.exe")))
        << windowsProgram("zerkam15-entry.exe") << " is not built (make windows)";
    TempDir dir;
    writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
    std::unique_ptr<TmuxSession> start, finish;
    ASSERT_NO_THROW(start = judge(dir.path(), "rajt"));
    ASSERT_NO_THROW(finish = judge(dir.path(), "cel"));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*start));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*finish));

    start->sendLiteral("08:00:00");
    sendKeyToWine(*start, "F2");
    ASSERT_TRUE(start->waitFor("Mentve", kScreenTimeout)) << start->screenText();

    // The tasks count: after the three times, the Vétel count and the two flags.
    for (int i = 0; i < 6; ++i) {
        sendKeyToWine(*finish, "Enter");
        ASSERT_TRUE(finish->waitStable());
    }
    finish->sendLiteral("7");
    ASSERT_TRUE(finish->waitStable());
    sendKeyToWine(*finish, "F2");
    ASSERT_TRUE(finish->waitFor("Mentve", kScreenTimeout)) << finish->screenText();

    ASSERT_NO_FATAL_FAILURE(expectSasSavedByBothJudges(dir.path(), "08:00:00", 7, "rajt", "cel"));
    const std::string journal = fileContents(dir.path() + "15korvex.jnl");
    EXPECT_NE(journal.find("\"merge\""), std::string::npos) << journal;
}

}  // namespace
}  // namespace zk::test
