// A save that fails at any step of either write (the backup, then the data
// file) leaves the data file as it was, whole, and no temporary file; only a
// failure after the data file's rename leaves the new one, which the store
// then stands on. The next save goes through.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "entry/data_store.h"
#include "entry/store_messages.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"
#include "support/texts.h"

namespace zk::entry {
namespace {

using files::AtomicWriteStep;

struct FaultCase {
    SavedFile file;
    AtomicWriteStep step;
    bool dataFileIsNew;  // the data file after the failed save
    bool backupIsOld;    // 15korvex.bak holds the file as read
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << (c.file == SavedFile::Backup ? "backup " : "data file ") << files::atomicWriteStepName(c.step);
}

const FaultCase kFaults[] = {
    {SavedFile::Backup, AtomicWriteStep::TemporaryCreated, false, false},
    {SavedFile::Backup, AtomicWriteStep::Written, false, false},
    {SavedFile::Backup, AtomicWriteStep::Flushed, false, false},
    {SavedFile::Backup, AtomicWriteStep::BeforeRename, false, false},
    {SavedFile::Backup, AtomicWriteStep::Renamed, false, true},
    {SavedFile::DataFile, AtomicWriteStep::TemporaryCreated, false, true},
    {SavedFile::DataFile, AtomicWriteStep::Written, false, true},
    {SavedFile::DataFile, AtomicWriteStep::Flushed, false, true},
    {SavedFile::DataFile, AtomicWriteStep::BeforeRename, false, true},
    {SavedFile::DataFile, AtomicWriteStep::Renamed, true, true},
};

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, LeavesTheOldFileOrTheNewOneWholeAndNoTemporaryFile) {
    const FaultCase& c = GetParam();
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::twelveTeams()));
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    const std::vector<std::uint8_t> old = store.document().bytesAsRead();
    store.document().team(1).teamName = zk::test::cp("Átnevezett");

    int calls = 0;
    SaveOptions options;
    options.stepHook = [&](SavedFile file, AtomicWriteStep step, int) {
        if (file != c.file || step != c.step) return true;
        ++calls;
        errno = EIO;
        return false;
    };
    const SaveResult failed = store.save(options);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failed.failure, SaveFailure::WriteFailed);
    EXPECT_EQ(failed.systemError, EIO);
    // The reason names the file that could not be written and gives the
    // system's own reason; the judge is told the save failed (EIO has no
    // words of its own on row 25).
    const std::string failedFile = c.file == SavedFile::Backup ? dir.path() + "15korvex.bak" : store.dataFilePath();
    EXPECT_NE(failed.detail.find(failedFile), std::string::npos) << failed.detail;
    EXPECT_TRUE(failed.detail.ends_with(std::string(": ") + std::strerror(EIO))) << failed.detail;
    EXPECT_EQ(cp852::toUtf8(saveFailureMessage(failed)), "Nem sikerült menteni az adatállományt.");
    const std::vector<std::uint8_t> newBytes = store.document().bytes();
    ASSERT_NE(newBytes, old);

    EXPECT_EQ(test::readBytes(store.dataFilePath()), c.dataFileIsNew ? newBytes : old);
    std::set<std::string> files = {"15korvex.dat", "15korvex.lck"};
    if (c.backupIsOld) {
        files.insert("15korvex.bak");
        EXPECT_EQ(test::readBytes(store.backupPath()), old);
    }
    EXPECT_EQ(test::filesIn(dir.path()), files);
    EXPECT_EQ(store.unsavedChanges(), !c.dataFileIsNew);

    // The edits are kept: saved again, the file is the new one and the
    // backup the one before it.
    const std::vector<std::uint8_t> before = test::readBytes(store.dataFilePath());
    store.document().team(2).teamName = zk::test::cp("Másik");
    const SaveResult saved = store.save();
    ASSERT_TRUE(saved.ok()) << saved.detail;
    EXPECT_EQ(test::readBytes(store.dataFilePath()), store.document().bytes());
    EXPECT_EQ(test::readBytes(store.backupPath()), before);
    EXPECT_EQ(test::filesIn(dir.path()), (std::set<std::string>{"15korvex.bak", "15korvex.dat", "15korvex.lck"}));
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFault, ::testing::ValuesIn(kFaults));

// A new competition has no backup: its first save writes the data file only.
TEST(SaveFault, ANewCompetitionsFirstSaveHasNoBackup) {
    zk::test::TempDir dir;
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::NoDataFile);
    std::vector<SavedFile> files;
    SaveOptions options;
    options.stepHook = [&](SavedFile file, AtomicWriteStep, int) {
        files.push_back(file);
        return true;
    };
    ASSERT_TRUE(store.save(options).ok());
    EXPECT_EQ(files, std::vector<SavedFile>(5, SavedFile::DataFile));
    EXPECT_EQ(test::filesIn(dir.path()), (std::set<std::string>{"15korvex.dat", "15korvex.lck"}));
}

}  // namespace
}  // namespace zk::entry
