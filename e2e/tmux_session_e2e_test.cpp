// The tmux sessions of the end-to-end tests leave nothing behind in the
// temporary folder, neither after a run nor when their server cannot start.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
    EXPECT_THROW(TmuxSession({"sh", "-c", "echo started"}), std::runtime_error);
    EXPECT_EQ(entriesOf(deep), std::vector<std::string>{});
}

}  // namespace
}  // namespace zk::test
