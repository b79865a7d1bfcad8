#pragma once
// The Windows programs of the Windows build folder, run by wine in tmux with
// the build's own wine prefix, and the fixture base of their tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screen_checks.h"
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

}  // namespace zk::test
