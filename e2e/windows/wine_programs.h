#pragma once
// The Windows programs of the Windows build folder, run by wine in tmux with
// the build's own wine prefix, and the fixture base of their tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/program_run.h"
#include "support/tmux_session.h"
#include "support/wine_session.h"

namespace zk::test {

inline WineSetup wineSetup() { return {ZK_WINE, ZK_WINE_PREFIX}; }

// A program of the Windows build: "zerkam15.exe" ...
inline std::string windowsProgram(const std::string& name) { return windowsBuildDir() + "/" + name; }

// The bundled demo competition's folder as the Windows viewer is given it.
inline std::string windowsDemoFolder() { return windowsPath(ZK_SOURCE_DIR "/examples/"); }

class WineE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(std::filesystem::exists(windowsProgram("zerkam15.exe")))
            << windowsProgram("zerkam15.exe") << " is not built (make windows)";
        ASSERT_NO_THROW(ensureWinePrefix(wineSetup()));
    }

    // The Windows viewer with the arguments, once its title box stands.
    std::unique_ptr<TmuxSession> startViewer(const std::vector<std::string>& args, TmuxOptions options = {}) {
        return startUnderWine(wineSetup(), windowsProgram("zerkam15.exe"), args, "2002.07.29.", std::move(options));
    }
};

// What the two judges' tests leave in the folder: Sas and one team more,
// Sas's day 1 with the start time one judge saved and the tasks count the
// other did, and the journal naming both stations.
inline void expectSasSavedByBothJudges(const std::string& folder, const std::string& start, int tasks,
                                       const std::string& station1, const std::string& station2) {
    LoadResult load = loadCompetition(folder + "15korvex.dat");
    ASSERT_TRUE(static_cast<bool>(load));
    const auto competition = load.takeCompetition();
    ASSERT_EQ(competition->teamCount, 2);
    const TeamRecord& sas = competition->teams[1];
    ASSERT_EQ(sas.teamName.view(), "Sas");
    EXPECT_EQ(sas.days[1].startTime.view(), start);
    EXPECT_EQ(sas.days[1].tasksResult, tasks);
    const std::string journal = fileContents(folder + "15korvex.jnl");
    EXPECT_NE(journal.find("\"station\":\"" + station1 + "\""), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"station\":\"" + station2 + "\""), std::string::npos) << journal;
}

}  // namespace zk::test
