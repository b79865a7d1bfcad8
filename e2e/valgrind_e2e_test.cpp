// zerkam15 under valgrind on a real terminal: a session through a day
// sheet, a day ranking, an overall sheet and the overall ranking, out
// through the closing box, with no invalid access and no definite or
// indirect leak. (ncurses keeps some memory reachable at exit; that is not
// counted.) Valgrind runs the program some 20 times slower: long timeouts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

using namespace std::chrono_literals;

constexpr int ValgrindErrorExit = 99;

// The binaries of a sanitizer build (the same flags as this test's) bring
// their own shadow memory, which valgrind cannot run.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SanitizerBuild = true;
#else
constexpr bool SanitizerBuild = false;
#endif
#else
constexpr bool SanitizerBuild = false;
#endif

bool valgrindInstalled() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ValgrindE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        if (!valgrindInstalled()) GTEST_SKIP() << "valgrind is not installed";
        if (SanitizerBuild) GTEST_SKIP() << "a sanitizer build: valgrind runs the normal build only";
        if (!emulatorWords().empty()) GTEST_SKIP() << "a cross build: valgrind runs programs of this machine's CPU only";
        log_ = dir_.path() + "valgrind.log";
        session_ = std::make_unique<TmuxSession>(std::vector<std::string>{
            "valgrind", "-q", "--error-exitcode=" + std::to_string(ValgrindErrorExit), "--leak-check=full",
            "--errors-for-leak-kinds=definite,indirect", "--log-file=" + log_, ZK_BINARY_DIR "/zerkam15",
            ZK_SOURCE_DIR "/examples/"});
    }

    // The key once the screen shows `before` and has settled, then until it
    // shows `after`.
    void step(const std::string& key, const std::string& after) {
        session_->sendKeys(key);
        ASSERT_TRUE(session_->waitFor(after, 60s)) << "waiting for " << after << ":\n" << session_->screenText();
        ASSERT_TRUE(session_->waitStable(60s, 500ms)) << session_->screenText();
    }

    TempDir dir_;
    std::string log_;
    std::unique_ptr<TmuxSession> session_;
};

TEST_F(ValgrindE2E, SessionThroughSeveralScreensEndsCleanly) {
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.waitFor("2002.07.29.", 60s)) << s.screenText();
    ASSERT_TRUE(s.waitStable(60s, 500ms));
    step("Enter", "Versenynap");
    step("Enter", "Csapat");             // day 1's team menu
    step("Enter", "Alma (1. nap)");      // the first team's day sheet
    step("Enter", "Csapat");
    s.sendKeys("End");
    step("Enter", "nap (összesítő)");    // day 1's ranking
    step("Enter", "Csapat");
    step("Escape", "Versenynap");
    s.sendKeys("End");                   // the summary row
    step("Enter", "Csapat");
    s.sendKeys("Home");
    step("Enter", "Hozott:");            // the first team's overall sheet
    step("Enter", "Csapat");
    s.sendKeys("End");
    step("Enter", "Főösszesítő");        // the overall ranking
    step("Enter", "Csapat");
    step("Escape", "Versenynap");
    s.sendKeys("Escape");                // the day menu ends the program: the closing box
    ASSERT_TRUE(s.waitStable(60s, 500ms));
    ASSERT_EQ(s.text(36, 9, 9), "Zerkam 15") << s.screenText();
    ASSERT_EQ(s.text(1, 25, 22), std::string(22, ' ')) << s.screenText();
    s.sendKeys("Enter");
    const auto rc = s.waitExit(120s);
    ASSERT_TRUE(rc.has_value()) << s.screenText();
    EXPECT_EQ(*rc, 0) << (*rc == ValgrindErrorExit ? "valgrind found errors:\n" : "") << fileText(log_);
}

}  // namespace
}  // namespace zk::test
