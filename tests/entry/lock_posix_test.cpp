// Two processes on one folder: each may save while the other holds its
// store open; a save waits only for the other's save under way.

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

// While another process holds a store open (not saving), this one's save
// goes through at once; while the other holds the lock for a save, this
// save waits for it and then goes through.
TEST(LockBetweenProcesses, ASaveWaitsOnlyForAnotherProgramsSave) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::oneTeam()));
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        DataStore store(dir.path());
        if (!store.open().ok() || store.readOnly()) ::_exit(3);
        char step = 'o';  // opened, holding no lock
        if (::write(ready[1], &step, 1) != 1) ::_exit(3);
        if (::read(go[0], &step, 1) != 1) ::_exit(3);
        // Holds the folder's lock as a save does, 300 ms long.
        FolderLock lock;
        std::string reason;
        if (lock.acquire(dir.path() + LockFileName, reason) != LockOutcome::Held) ::_exit(4);
        step = 'l';
        if (::write(ready[1], &step, 1) != 1) ::_exit(3);
        ::usleep(300000);
        lock.release();
        while (::read(go[0], &step, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char step = 0;
    ASSERT_EQ(::read(ready[0], &step, 1), 1);
    ASSERT_EQ(step, 'o');
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    EXPECT_FALSE(store.readOnly()) << store.readOnlyReason();
    store.document().team(1).frameGameResult = 4;
    SaveOptions quick;
    quick.lockWait = std::chrono::milliseconds(0);
    EXPECT_TRUE(store.save(quick).ok());

    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ASSERT_EQ(::read(ready[0], &step, 1), 1);
    ASSERT_EQ(step, 'l');
    store.document().team(1).frameGameResult = 5;
    EXPECT_EQ(store.save(quick).failure, SaveFailure::LockBusy);
    EXPECT_TRUE(store.save().ok());  // waits for the other's lock
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(ready[0]);
    EXPECT_EQ(test::readBytes(store.dataFilePath()), store.document().bytes());
}

// The lock keeps a second opening of the lock file out, in this process as
// in another: what tells a folder that carries locks.
TEST(LockBetweenProcesses, ASecondOpeningInOneProcessIsKeptOut) {
    zk::test::TempDir dir;
    FolderLock first;
    std::string reason;
    ASSERT_EQ(first.acquire(dir.path() + LockFileName, reason), LockOutcome::Held) << reason;
    FolderLock second;
    EXPECT_EQ(second.acquire(dir.path() + LockFileName, reason, std::chrono::milliseconds(5)), LockOutcome::HeldByOther);
    EXPECT_NE(reason.find("15korvex.lck"), std::string::npos) << reason;
    first.release();
    EXPECT_EQ(second.acquire(dir.path() + LockFileName, reason), LockOutcome::Held) << reason;
}

}  // namespace
}  // namespace zk::entry
