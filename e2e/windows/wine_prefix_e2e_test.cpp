// The wine prefix of the build folder: made once, before the other tests of
// the Windows programs, and passing a Windows program's exit code on to the
// shell in the pane as it is.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tmux_session.h"
#include "support/wine_session.h"
#include "wine_programs.h"

namespace zk::test {
namespace {

TEST(WinePrefix, IsMadeAndPassesExitCodesOn) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_NO_THROW(ensureWinePrefix(wineSetup()));
    EXPECT_TRUE(std::filesystem::exists(ZK_WINE_PREFIX "/system.reg"));
    // Wine's own command interpreter, ending with codes the viewer uses.
    for (int code : {0, 100, 130}) {
        SCOPED_TRACE(code);
        TmuxSession s({wineSetup().wine, "cmd", "/c", "exit " + std::to_string(code)},
                      wineOptions(wineSetup()));
        EXPECT_EQ(s.waitExit(TmuxSession::Millis(60000)), code) << s.screenText();
    }
}

}  // namespace
}  // namespace zk::test
