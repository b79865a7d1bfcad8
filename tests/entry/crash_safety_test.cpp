// A save that fails at any step of its journal entry or of either write
// (the backup, then the data file) leaves the data file as it was, whole,
// and no temporary file; only a failure after the data file's rename
// leaves the new one, which the store then stands on. The journal keeps
// whole entries only, and says of a save that failed after its entry that
// it never reached the file. The next save goes through.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "entry/data_store.h"
#include "entry/store_messages.h"
#include "journal/journal.h"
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
    std::set<std::string> files = {"15korvex.dat", "15korvex.jnl", "15korvex.lck"};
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
    EXPECT_EQ(test::filesIn(dir.path()),
              (std::set<std::string>{"15korvex.bak", "15korvex.dat", "15korvex.jnl", "15korvex.lck"}));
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
    EXPECT_EQ(test::filesIn(dir.path()), (std::set<std::string>{"15korvex.dat", "15korvex.jnl", "15korvex.lck"}));
}

class JournalFault : public ::testing::TestWithParam<journal::JournalStep> {};

TEST_P(JournalFault, RefusesTheSaveAndTakesBackWhatItWrote) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::twelveTeams()));
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    store.document().team(2).frameGameResult = 9;
    ASSERT_TRUE(store.save().ok());
    const std::vector<std::uint8_t> old = test::readBytes(store.dataFilePath());
    const std::vector<std::uint8_t> journalBefore = test::readBytes(store.journalPath());

    store.document().team(3).frameGameResult = 4;
    SaveOptions options;
    options.journalHook = [](journal::JournalStep step, int) {
        if (step != GetParam()) return true;
        errno = EIO;
        return false;
    };
    const SaveResult failed = store.save(options);
    EXPECT_EQ(failed.failure, SaveFailure::JournalFailed);
    EXPECT_EQ(cp852::toUtf8(saveFailureMessage(failed)), "Nem mentettem: a naplót (15korvex.jnl) nem lehet írni.");
    EXPECT_NE(failed.detail.find("15korvex.jnl"), std::string::npos) << failed.detail;
    EXPECT_EQ(test::readBytes(store.dataFilePath()), old);
    EXPECT_EQ(test::readBytes(store.journalPath()), journalBefore);
    EXPECT_TRUE(store.unsavedChanges());
    ASSERT_TRUE(store.save().ok());
    EXPECT_EQ(store.document().team(3).frameGameResult, 4);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, JournalFault,
                         ::testing::Values(journal::JournalStep::Opened, journal::JournalStep::Written,
                                           journal::JournalStep::Flushed));

// A write that fails after the journal's entry: the entry is marked as
// never having reached the file, and the journal agrees with the file.
TEST(SaveFault, AfterTheJournalTheEntryIsMarkedNotApplied) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::twelveTeams()));
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    const std::vector<std::uint8_t> old = store.document().bytesAsRead();
    store.document().team(2).frameGameResult = 9;
    SaveOptions options;
    options.stepHook = [](SavedFile file, AtomicWriteStep step, int) {
        if (file != SavedFile::DataFile || step != AtomicWriteStep::Written) return true;
        errno = EIO;
        return false;
    };
    EXPECT_EQ(store.save(options).failure, SaveFailure::WriteFailed);
    const std::vector<std::uint8_t> text = test::readBytes(store.journalPath());
    const journal::JournalContents journal = journal::parseJournal(std::string(text.begin(), text.end()));
    EXPECT_TRUE(journal.damage.empty());
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[1].notApplied, std::optional<std::int64_t>(1));
    EXPECT_EQ(journal::agreementOf(journal, journal::digestOf(old)), journal::Agreement::Agrees);
}

}  // namespace
}  // namespace zk::entry
