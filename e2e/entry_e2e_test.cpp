// zerkam15-entry in a real terminal, driven as an organiser drives it: the
// competition of entry_competition_script.h recorded from an empty folder;
// then zerkam15-report and the viewer on the saved file must give the
// results worked out by hand there.

#include <gtest/gtest.h>

#include <string>

#include "entry_competition_script.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;

class EntryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }

    // Chooses row n (1 from the top) of the menu in front.
    static void chooseRow(TmuxSession& s, int n) {
        s.sendKeys("Home");
        for (int i = 1; i < n; ++i) s.sendKeys("Down");
        s.sendKeys("Enter");
    }

    TempDir dir_;
};

TEST_F(EntryEndToEnd, ANewCompetitionEnteredFormByFormGivesTheResultsWorkedOutByHand) {
    {
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {dir_.path()}));
        entry_script::Recorder recorder(s, [&](const std::string& key) { s.sendKeys(key); }, Millis(10000));
        ASSERT_NO_FATAL_FAILURE(recorder.recordCompetition());
    }
    ASSERT_NO_FATAL_FAILURE(entry_script::expectTheResultsWorkedOutByHand(dir_.path()));

    // The viewer's overall ranking shows the same totals.
    TmuxSession viewer(viewerCommand(dir_.path()));
    passTitleBox(viewer);
    ASSERT_TRUE(viewer.waitFor("Versenynap")) << viewer.screenText();
    chooseRow(viewer, 7);
    ASSERT_TRUE(viewer.waitFor("Csapat ═")) << viewer.screenText();
    chooseRow(viewer, 4);
    ASSERT_TRUE(viewer.waitFor("Főösszesítő")) << viewer.screenText();
    ASSERT_TRUE(viewer.waitFor("46.875")) << viewer.screenText();
    const std::string screen = viewer.screenText();
    const auto at = [&](const std::string& text) { return screen.find(text); };
    for (const char* text : {"156.250", "112.500", "46.875"}) EXPECT_NE(at(text), std::string::npos) << text;
    EXPECT_LT(at("Béta"), at("Alfa:"));
    EXPECT_LT(at("Alfa:"), at("Gamma:"));
}

}  // namespace
}  // namespace zk::test
