// The competition of entry_competition_script.h recorded from an empty
// folder by the Windows zerkam15-entry under wine, with the keys the Linux
// test gives the Linux program: the saved file gives the results worked out
// by hand there, and it is the same bytes as the Linux program saves for
// those keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "entry_competition_script.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;

class WineEntryCompetition : public WineE2E {};

TEST_F(WineEntryCompetition, ANewCompetitionEnteredFormByFormGivesTheResultsWorkedOutByHand) {
    ASSERT_TRUE(std::filesystem::exists(windowsProgram("zerkam15-entry.exe")))
        << windowsProgram("zerkam15-entry.exe") << " is not built (make windows)";
    TempDir windowsDir, linuxDir;
    {
        std::unique_ptr<TmuxSession> s;
        ASSERT_NO_THROW(s = startUnderWine(wineSetup(), windowsProgram("zerkam15-entry.exe"),
                                           {windowsPath(windowsDir.path())}, "2002.07.29."));
        // Wine on a loaded machine may take seconds for a screen.
        entry_script::Recorder recorder(*s, [&](const std::string& key) { sendKeyToWine(*s, key); },
                                        Millis(30000));
        ASSERT_NO_FATAL_FAILURE(recorder.recordCompetition());
    }
    ASSERT_NO_FATAL_FAILURE(entry_script::expectTheResultsWorkedOutByHand(windowsDir.path()));

    {
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {linuxDir.path()}));
        entry_script::Recorder recorder(s, [&](const std::string& key) { s.sendKeys(key); }, Millis(10000));
        ASSERT_NO_FATAL_FAILURE(recorder.recordCompetition());
    }
    EXPECT_TRUE(fileContents(windowsDir.path() + "15korvex.dat") == fileContents(linuxDir.path() + "15korvex.dat"))
        << "the Windows program saved other bytes than the Linux program";
}

}  // namespace
}  // namespace zk::test
