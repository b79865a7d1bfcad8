// The tmux sessions of the end-to-end tests leave nothing behind in the
// temporary folder, neither after a run nor when their server cannot start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/data_files.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

// TMPDIR set to a folder for the object's life, then as it was.
class TemporaryFolderSetting {
public:
    explicit TemporaryFolderSetting(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderSetting() {
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
    TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

private:
    std::optional<std::string> old_;
};

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

class TmuxSessionE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }
    TempDir base_;
};

TEST_F(TmuxSessionE2E, AnEndedSessionRemovesItsFolder) {
    TemporaryFolderSetting setting(base_.path());
    {
        TmuxSession s({"sh", "-c", "echo started"});
        ASSERT_TRUE(s.waitFor("started")) << s.screenText();
        EXPECT_EQ(entriesOf(base_.path()).size(), 1u);  // its zk-tmux-* folder
    }
    EXPECT_EQ(entriesOf(base_.path()), std::vector<std::string>{});
}

// A socket path longer than a Unix socket address takes (108 bytes): the
// server cannot listen, every attempt fails, and the folder made for the
// session goes all the same.
TEST_F(TmuxSessionE2E, ASessionThatCannotStartLeavesNoFolder) {
    const std::string deep = base_.path() + std::string(120, 'd');
    fs::create_directory(deep);
    TemporaryFolderSetting setting(deep);
    try {
        TmuxSession s({"sh", "-c", "echo started"});
        ADD_FAILURE() << "the session started";
    } catch (const std::runtime_error& e) {
        // tmux's own words on why, with the command that drew them.
        const std::string what = e.what();
        EXPECT_NE(what.find("tmux said:\ntmux new-session"), std::string::npos) << what;
    }
    EXPECT_EQ(entriesOf(deep), std::vector<std::string>{});
}

// Settled means waiting for a key: a pane that stands still for a second
// while its program works (here a sleep) is not settled, however long the
// quiet; once the program reads its terminal, it is.
TEST_F(TmuxSessionE2E, SettledOnlyOnceTheProgramWaitsForAKey) {
#ifdef ZK_EMULATOR
    GTEST_SKIP() << "under an emulator the system calls seen are the emulator's";
#endif
    if (::access("/proc/self/syscall", R_OK) != 0) GTEST_SKIP() << "no /proc/<pid>/syscall here";
    TmuxSession s({"sh", "-c", "printf working; sleep 1; printf ' waiting'; read x; printf ' read %s' \"$x\"; sleep 100"});
    ASSERT_TRUE(s.waitFor("working")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    EXPECT_NE(s.screenText().find("working waiting"), std::string::npos) << s.screenText();
    EXPECT_TRUE(s.waitingForKey());
    s.sendLiteral("abc");
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("read abc")) << s.screenText();
    EXPECT_FALSE(s.waitingForKey());  // sleeping now
}

}  // namespace
}  // namespace zk::test
