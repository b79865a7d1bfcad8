// The atomic write holds Ctrl-C, SIGTERM and SIGHUP back only while it
// writes: afterwards the signal mask is as it was and a signal acts at once.

#include <gtest/gtest.h>

#include <csignal>

#include "shared/atomic_file.h"
#include "support/data_files.h"
#include "support/program_run.h"

namespace zk::tools {
namespace {

volatile std::sig_atomic_t seen = 0;
void noteSignal(int) { seen = 1; }

TEST(AtomicFilePosix, SignalsHeldBackDuringTheWriteActAfterIt) {
    test::TempDir dir;
    struct sigaction action {}, before {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGHUP, &action, &before), 0);

    sigset_t maskBefore, maskAfter;
    ::sigprocmask(SIG_SETMASK, nullptr, &maskBefore);
    std::string error;
    seen = 0;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "a", "bytes", error)) << error;
    ::sigprocmask(SIG_SETMASK, nullptr, &maskAfter);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EQ(sigismember(&maskAfter, signal), sigismember(&maskBefore, signal)) << signal;
    }
    ::raise(SIGHUP);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(test::fileContents(dir.path() + "a"), "bytes");
    ::sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace zk::tools
