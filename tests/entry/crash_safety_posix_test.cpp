// The save killed (SIGKILL, which nothing can hold back) at each step of
// its journal entry and its two writes, in a child process: the data file
// is the old one or the new one, whole; the journal holds whole entries,
// one save ahead of the file when the kill came between the two; the next
// store to open the folder removes the temporary file the kill left and
// marks the save the file never got. A full disk: through /dev/full put in place of the
// temporary file, and on a small tmpfs when one can be mounted. A read-only
// folder: a tmpfs mounted read-only, or a folder without write permission
// when the tests do not run as root (who may write there all the same).

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "entry/data_store.h"
#include "entry/derived_fields.h"
#include "entry/store_messages.h"
#include "files/atomic_file.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "support/file_mode.h"
#include "support/sample_competitions.h"
#include "support/texts.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

using files::AtomicWriteStep;

// A step of a save: of the journal's append, or of one of the two atomic
// writes after it.
struct KillCase {
    bool journalStep;
    journal::JournalStep inJournal;
    SavedFile file;
    AtomicWriteStep step;
    bool dataFileIsNew;
    bool journalAhead;  // the journal has the save and the data file has not
};

void PrintTo(const KillCase& c, std::ostream* out) {
    if (c.journalStep) {
        *out << journal::journalStepName(c.inJournal);
    } else {
        *out << (c.file == SavedFile::Backup ? "backup " : "data file ") << files::atomicWriteStepName(c.step);
    }
}

constexpr KillCase atJournal(journal::JournalStep step, bool ahead) {
    return {true, step, SavedFile::DataFile, AtomicWriteStep::TemporaryCreated, false, ahead};
}
constexpr KillCase atWrite(SavedFile file, AtomicWriteStep step, bool isNew) {
    return {false, journal::JournalStep::Opened, file, step, isNew, !isNew};
}

const KillCase kKills[] = {
    atJournal(journal::JournalStep::Opened, false),
    atJournal(journal::JournalStep::Written, true),
    atJournal(journal::JournalStep::Flushed, true),
    atWrite(SavedFile::Backup, AtomicWriteStep::TemporaryCreated, false),
    atWrite(SavedFile::Backup, AtomicWriteStep::Written, false),
    atWrite(SavedFile::Backup, AtomicWriteStep::Flushed, false),
    atWrite(SavedFile::Backup, AtomicWriteStep::BeforeRename, false),
    atWrite(SavedFile::Backup, AtomicWriteStep::Renamed, false),
    atWrite(SavedFile::DataFile, AtomicWriteStep::TemporaryCreated, false),
    atWrite(SavedFile::DataFile, AtomicWriteStep::Written, false),
    atWrite(SavedFile::DataFile, AtomicWriteStep::Flushed, false),
    atWrite(SavedFile::DataFile, AtomicWriteStep::BeforeRename, false),
    atWrite(SavedFile::DataFile, AtomicWriteStep::Renamed, true),
};

void edit(DataDocument& document) { document.team(3).days[2].tasksResult = 77; }

journal::JournalContents journalIn(const std::string& folder) {
    const std::vector<std::uint8_t> text = test::readBytes(folder + journal::JournalFileName);
    return journal::parseJournal(std::string(text.begin(), text.end()));
}

class SaveKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(SaveKilled, LeavesTheJournalAndTheFileWholeAndTheNextOpenSettlesThem) {
    const KillCase& c = GetParam();
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    const std::vector<std::uint8_t> old = test::readBytes(dir.path() + "15korvex.dat");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataStore store(dir.path());
        if (store.open().outcome != OpenOutcome::Opened || store.readOnly()) ::_exit(3);
        edit(store.document());
        SaveOptions options;
        options.stepHook = [&](SavedFile file, AtomicWriteStep step, int) {
            if (!c.journalStep && file == c.file && step == c.step) ::kill(::getpid(), SIGKILL);
            return true;
        };
        options.journalHook = [&](journal::JournalStep step, int) {
            if (c.journalStep && step == c.inJournal) ::kill(::getpid(), SIGKILL);
            return true;
        };
        store.save(options);
        ::_exit(4);  // the kill did not come
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // What the save would have written.
    DataDocument expected = *DataDocument::fromBytes(old.data(), old.size());
    edit(expected);
    storeDerivedFields(expected);
    const std::vector<std::uint8_t> newBytes = expected.bytes();
    EXPECT_EQ(test::readBytes(dir.path() + "15korvex.dat"), c.dataFileIsNew ? newBytes : old);

    // The journal is whole, and one save ahead of the file exactly when
    // the kill came between the two.
    const journal::JournalContents killed = journalIn(dir.path());
    EXPECT_TRUE(killed.damage.empty()) << killed.damage.front();
    const std::string onDisk = journal::digestOf(test::readBytes(dir.path() + "15korvex.dat"));
    EXPECT_EQ(journal::agreementOf(killed, onDisk),
              c.journalAhead ? journal::Agreement::OneSaveAhead
                             : (c.dataFileIsNew ? journal::Agreement::Agrees : journal::Agreement::Empty));

    // The lock went with the killed process; opening removes what the kill
    // left behind, settles the journal, and the edit can be saved.
    DataStore next(dir.path());
    ASSERT_EQ(next.open().outcome, OpenOutcome::Opened);
    EXPECT_FALSE(next.readOnly()) << next.readOnlyReason();
    EXPECT_EQ(next.journalNotice(), c.journalAhead ? JournalNotice::SaveNotApplied : JournalNotice::None);
    const journal::JournalContents settled = journalIn(dir.path());
    EXPECT_TRUE(settled.damage.empty());
    if (c.journalAhead) {
        ASSERT_FALSE(settled.entries.empty());
        EXPECT_EQ(settled.entries.back().notApplied, std::optional<std::int64_t>(1));
    }
    EXPECT_NE(journal::agreementOf(settled, onDisk), journal::Agreement::OneSaveAhead);
    EXPECT_NE(journal::agreementOf(settled, onDisk), journal::Agreement::Disagrees);
    std::set<std::string> files = test::filesIn(dir.path());
    files.erase("15korvex.bak");
    EXPECT_EQ(files, (std::set<std::string>{"15korvex.dat", "15korvex.jnl", "15korvex.lck"}));
    edit(next.document());
    ASSERT_TRUE(next.save().ok());
    EXPECT_EQ(test::readBytes(dir.path() + "15korvex.dat"), newBytes);
    // Its journal gives that file, byte for byte.
    const journal::JournalContents after = journalIn(dir.path());
    EXPECT_TRUE(after.damage.empty());
    EXPECT_EQ(journal::agreementOf(after, journal::digestOf(newBytes)), journal::Agreement::Agrees);
    std::vector<std::uint8_t> rebuilt;
    std::string error;
    ASSERT_FALSE(after.entries.empty());
    EXPECT_FALSE(after.entries.back().isMark());
    ASSERT_TRUE(journal::fileAfterEntry(after, after.entries.back().n, rebuilt, error)) << error;
    EXPECT_EQ(rebuilt, newBytes);
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveKilled, ::testing::ValuesIn(kKills));

// /dev/full in place of the temporary file, for the backup and for the data
// file: the write fails with ENOSPC, said as a full disk.
class FullDisk : public ::testing::TestWithParam<SavedFile> {};

TEST_P(FullDisk, TheSaveFailsSayingSoAndLeavesTheOldFile) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::oneTeam()));
    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    const std::vector<std::uint8_t> old = store.document().bytesAsRead();
    store.document().team(1).frameGameResult = 5;
    SaveOptions options;
    options.stepHook = [&](SavedFile file, AtomicWriteStep step, int fd) {
        if (file == GetParam() && step == AtomicWriteStep::TemporaryCreated) {
            const int full = ::open("/dev/full", O_WRONLY);
            if (full < 0 || ::dup2(full, fd) < 0) return false;
            ::close(full);
        }
        return true;
    };
    const SaveResult failed = store.save(options);
    EXPECT_EQ(failed.failure, SaveFailure::WriteFailed);
    EXPECT_EQ(failed.systemError, ENOSPC) << failed.detail;
    EXPECT_EQ(cp852::toUtf8(saveFailureMessage(failed)), "Nem sikerült menteni: betelt a lemez.");
    EXPECT_EQ(test::readBytes(store.dataFilePath()), old);
    std::set<std::string> files = test::filesIn(dir.path());
    if (GetParam() == SavedFile::DataFile) {
        EXPECT_EQ(files.erase("15korvex.bak"), 1u);
    }
    // The journal has the save and, after it, the mark that it never
    // reached the data file.
    EXPECT_EQ(files, (std::set<std::string>{"15korvex.dat", "15korvex.jnl", "15korvex.lck"}));
}

INSTANTIATE_TEST_SUITE_P(BothFiles, FullDisk, ::testing::Values(SavedFile::Backup, SavedFile::DataFile));

// A tmpfs of its own, unmounted at the end; skipped where mounting is not
// allowed (not root, no CAP_SYS_ADMIN).
class Tmpfs {
public:
    explicit Tmpfs(const std::string& options) {
        if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
    }
    ~Tmpfs() {
        if (mounted_) ::umount(dir_.path().c_str());
    }
    bool mounted() const { return mounted_; }
    const std::string& path() const { return dir_.path(); }
    bool remountReadOnly() { return ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    zk::test::TempDir dir_;
    bool mounted_ = false;
};

// A file system too small for the journal's first entry (the file before
// it whole and every record the save changes, the derived fields of all
// 30 teams among them: some 43 kB in base64), and one where that fits and
// the backup's temporary file does not.
struct SmallDisk {
    const char* size;
    SaveFailure failure;
    const char* message;
    bool journalKept;  // the journal holds the save and the mark that it never reached the file
};

void PrintTo(const SmallDisk& c, std::ostream* out) { *out << c.size; }

class FullDiskOfSize : public ::testing::TestWithParam<SmallDisk> {};

TEST_P(FullDiskOfSize, ASmallFileSystemRefusesTheSaveAndKeepsTheOldFile) {
    const SmallDisk& c = GetParam();
    Tmpfs disk(std::string("size=") + c.size);
    if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << std::strerror(errno);
    zk::test::writeDataFileBytes(disk.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    const std::vector<std::uint8_t> old = test::readBytes(disk.path() + "15korvex.dat");
    ASSERT_EQ(old.size(), 31 * RecordSize);
    DataStore store(disk.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    store.document().team(1).frameGameResult = 5;
    const SaveResult failed = store.save();
    EXPECT_EQ(failed.failure, c.failure) << failed.detail;
    EXPECT_EQ(failed.systemError, ENOSPC) << failed.detail;
    EXPECT_EQ(cp852::toUtf8(saveFailureMessage(failed)), c.message);
    EXPECT_EQ(test::readBytes(disk.path() + "15korvex.dat"), old);
    std::set<std::string> files{"15korvex.dat", "15korvex.lck"};
    if (c.journalKept) files.insert("15korvex.jnl");
    EXPECT_EQ(test::filesIn(disk.path()), files);
    if (c.journalKept) {
        const journal::JournalContents kept =
            journal::parseJournal(std::string(reinterpret_cast<const char*>(test::readBytes(store.journalPath()).data()),
                                              test::readBytes(store.journalPath()).size()));
        EXPECT_TRUE(kept.damage.empty());
        ASSERT_EQ(kept.entries.size(), 2u);
        EXPECT_EQ(kept.entries[1].notApplied, std::optional<std::int64_t>(1));
        EXPECT_EQ(journal::agreementOf(kept, journal::digestOf(old)), journal::Agreement::Agrees);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FullDiskOfSize,
    ::testing::Values(SmallDisk{"20k", SaveFailure::JournalFailed, "Nem mentettem: a naplót nem lehet írni, betelt a lemez.", false},
                      SmallDisk{"64k", SaveFailure::WriteFailed, "Nem sikerült menteni: betelt a lemez.", true}));

TEST(ReadOnlyFolder, TheStoreIsReadOnlyAndRefusesToSave) {
    Tmpfs disk("size=64k");
    zk::test::TempDir plain;
    std::string folder;
    std::optional<zk::test::ModeForScope> closedToWriting;  // put back before the folder is removed
    if (disk.mounted()) {
        zk::test::writeDataFileBytes(disk.path(), zk::test::bytesOf(zk::test::oneTeam()));
        ASSERT_TRUE(disk.remountReadOnly()) << std::strerror(errno);
        folder = disk.path();
    } else if (::geteuid() != 0) {
        zk::test::writeDataFileBytes(plain.path(), zk::test::bytesOf(zk::test::oneTeam()));
        closedToWriting.emplace(plain.path(), 0555);
        ASSERT_TRUE(closedToWriting->ok()) << std::strerror(errno);
        folder = plain.path();
    } else {
        GTEST_SKIP() << "root writes into a folder without write permission, and no tmpfs can be mounted read-only";
    }
    const std::vector<std::uint8_t> old = test::readBytes(folder + "15korvex.dat");
    {
        DataStore store(folder);
        EXPECT_EQ(store.open().outcome, OpenOutcome::Opened);
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.lockOutcome(), LockOutcome::Failed);
        EXPECT_NE(store.readOnlyReason().find("15korvex.lck"), std::string::npos) << store.readOnlyReason();
        EXPECT_EQ(cp852::toUtf8(readOnlyMessage(store)), "Csak olvasás: ebbe a mappába nem lehet írni.");
        store.document().team(1).frameGameResult = 5;
        const SaveResult refused = store.save();
        EXPECT_EQ(refused.failure, SaveFailure::ReadOnly);
    }
    EXPECT_EQ(test::readBytes(folder + "15korvex.dat"), old);
    EXPECT_EQ(test::filesIn(folder), (std::set<std::string>{"15korvex.dat"}));
}

}  // namespace
}  // namespace zk::entry
