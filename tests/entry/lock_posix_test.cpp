// Two processes on one folder: while one holds the lock the other's store
// is read-only; once it ends, the lock is free.

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "entry/data_store.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"

namespace zk::entry {
namespace {

TEST(LockBetweenProcesses, TheSecondProgramIsReadOnlyUntilTheFirstEnds) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::oneTeam()));
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(locked[0]);
        ::close(release[1]);
        DataStore store(dir.path());
        store.open();
        const char held = store.readOnly() ? 'n' : 'y';
        if (::write(locked[1], &held, 1) != 1) ::_exit(3);
        char ignored;
        while (::read(release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(locked[1]);
    ::close(release[0]);
    char held = 0;
    ASSERT_EQ(::read(locked[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    {
        DataStore second(dir.path());
        ASSERT_EQ(second.open().outcome, OpenOutcome::Opened);
        EXPECT_TRUE(second.readOnly());
        EXPECT_EQ(second.lockOutcome(), LockOutcome::HeldByOther);
        EXPECT_EQ(second.save().failure, SaveFailure::ReadOnly);
    }
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(locked[0]);

    DataStore after(dir.path());
    ASSERT_EQ(after.open().outcome, OpenOutcome::Opened);
    EXPECT_FALSE(after.readOnly()) << after.readOnlyReason();
}

}  // namespace
}  // namespace zk::entry
