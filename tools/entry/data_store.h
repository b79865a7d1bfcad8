#pragma once
// The entry program's hold on a folder's data file: it takes the folder's
// lock, reads "15korvex.dat" (or starts a new competition when there is
// none), and saves the edited document so that nothing is ever lost:
//
//  - the whole file is written atomically (tools/files/atomic_file.h): a
//    temporary file beside it, flushed to the disk, renamed over it, the
//    folder flushed; a crash or kill at any moment leaves the old file or
//    the new one, whole;
//  - the previous version is kept as "15korvex.bak" (one generation),
//    written the same way before the data file, and only ever as a regular
//    file: a link, FIFO, device or folder in its place refuses the save;
//  - every save is first appended to the folder's journal "15korvex.jnl"
//    (tools/journal/journalled_write.h): when, from which station, what
//    changed; opening compares the journal with the file and settles a
//    save the journal has and the file has not;
//  - the derived fields are stored as the viewer computes them;
//  - a data file that another program saved since it was read, through
//    the journal (the file read and the one now both left by journalled
//    saves), is merged with (merge.h): only the fields this program changed since it read
//    the file are written onto the file as it stands now, the derived
//    fields computed again on the result; a field both changed, or a team
//    one removed while the other edited it, refuses the save (NeedsChoice)
//    until the judge has chosen (SaveOptions::choices), and the choices
//    are journalled with the merge;
//  - anything else standing there now (a data file written past the
//    journal, nothing, a folder, a FIFO, no data file) is never overwritten unasked: the save is refused, saying what
//    it is, and the competition held in memory stays; reload() reads the
//    other data file, a save with SaveOptions::overwrite writes the one in
//    memory;
//  - a file that the viewer's loader refused at open is never overwritten
//    (one found in the data file's place at a save only when the judge
//    asks, and then kept as the backup);
//  - every save takes the folder's lock for itself alone (folder_lock.h):
//    many programs may have the folder open and each may save; a save
//    waits for another's to end. A folder that cannot hold the lock (the
//    lock file cannot be made, a share that does not carry locks) makes
//    the store read-only: it refuses every save.
//
// A failed save leaves the document as it was, edits included, so that the
// user can try again.

#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "entry/data_document.h"
#include "entry/folder_lock.h"
#include "entry/merge.h"
#include "files/atomic_file.h"
#include "journal/journalled_write.h"

namespace zk::entry {

using journal::BackupFileName;
using journal::JournalNotice;

enum class OpenOutcome {
    Opened,      // the data file read
    NoDataFile,  // none in the folder: a new competition, nothing written yet
    Refused,     // the loader refuses the file (empty, incomplete records): never written
    CannotRead,  // the file exists but cannot be read (no access, no regular file)
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::CannotRead;
    std::string detail;  // what went wrong (UTF-8, printable); empty when opened or new
    std::string reason;  // for CannotRead, why, without the file's name ("it is a folder")
    bool ok() const { return outcome == OpenOutcome::Opened || outcome == OpenOutcome::NoDataFile; }
};

// A field both this program and another changed since this one read the
// file, as the judge is shown it: the team (its name; the competition's
// title for record 0), the field as the journal names it, both values,
// and who saved the other value and when (from the journal; empty when it
// does not say).
struct ConflictShown {
    std::string team;
    int day = 0;
    std::string field;
    journal::Json mine, theirs;
    std::string station, time;
    std::string key;  // MergeChoices::keepMine's
};

// A team one side removed while the other edited it.
struct TeamQuestionShown {
    TeamQuestion::Kind kind = TeamQuestion::Kind::RemovedThereEditedHere;
    std::string team;  // its name
    std::string station, time;
    std::string key;   // MergeChoices::keepTeam's
};

struct MergeQuestions {
    std::vector<ConflictShown> fields;
    std::vector<TeamQuestionShown> teams;
    bool tooManyTeams = false;
};

enum class SaveFailure {
    None,
    ReadOnly,       // the folder cannot hold the lock: read-only, or a share that does not carry locks
    LockBusy,       // another program's save held the lock for longer than the wait
    NotOpen,        // the file was refused or could not be read at open: it is never written
    ChangedOnDisk,  // another program saved (or made) a data file since it was read: reload or overwrite
    DataFileGone,   // the file was removed since it was read: the one in memory can be written
    DataFileReplaced,  // what holds its name is no data file (kind says what): a regular file the
                       // loader refuses can be overwritten; a folder, FIFO or device is never touched
    BackupNotAFile,    // 15korvex.bak is a link, FIFO, device or folder (kind): nothing written
    JournalFailed,     // the journal cannot be read or written: nothing written
    WriteFailed,    // the system refused a step (a full disk, no access); the old file stands
    NeedsChoice,    // another program saved since, changing fields (or teams) this one changed too:
                    // SaveResult::merge says which; saved again with SaveOptions::choices
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    int systemError = 0;  // errno of a WriteFailed, 0 when not known
    std::string detail;   // UTF-8, printable: the file and the system's text
    bool written = false; // false for a save with nothing changed on the disk
    files::FileKind kind = files::FileKind::Regular;  // what stands in the way, for DataFileReplaced and BackupNotAFile
    MergeQuestions merge;  // for NeedsChoice
    bool ok() const { return failure == SaveFailure::None; }
};

// Which file of a save a step belongs to.
enum class SavedFile { Backup, DataFile };

struct SaveOptions {
    // As AtomicWriteOptions::durable; off only for measuring.
    bool flushToDisk = true;
    // Called at every step of both writes (the backup, then the data
    // file): the seam for tests of failures and crashes (see
    // AtomicWriteOptions::stepHook).
    std::function<bool(SavedFile file, files::AtomicWriteStep step, int fd)> stepHook;
    // The same for the journal's append, which comes before both.
    std::function<bool(journal::JournalStep step, int fd)> journalHook;
    // Write the competition held in memory whatever data file stands on
    // the disk now (the judge asked after a refused save). What is there
    // is kept as the backup; a folder, FIFO or device there still refuses.
    bool overwrite = false;
    // How the judge decided the fields and teams of a NeedsChoice.
    MergeChoices choices;
    // The moment the journal gives the save; now when not set.
    std::optional<std::time_t> time;
    // How long to wait for another program's save; LockPatience when not set.
    std::optional<std::chrono::milliseconds> lockWait;
    // Called once the lock is held, before the file is read again: the seam
    // for tests of the lock.
    std::function<void()> whileLocked;
};

class DataStore {
public:
    // dataDirectory as the programs take it: joined to the file names as it
    // stands (with its trailing separator, or empty for the current folder).
    explicit DataStore(std::string dataDirectory);
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // Finds (once) whether the folder can hold the lock (without it the
    // store is read-only), then, holding it for the moment, removes the
    // temporary files of a crashed save and reads the data file.
    OpenResult open();
    // Reads the data file again, dropping every edit (after a refused save
    // of a file changed behind the store's back). The lock stays as it is.
    OpenResult reload();

    bool readOnly() const { return readOnly_; }
    // How long open() and save() wait for another program's save
    // (LockPatience unless set; SaveOptions::lockWait for one save).
    void setLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    // Why the store is read-only (empty when it is not).
    const std::string& readOnlyReason() const { return readOnlyReason_; }
    LockOutcome lockOutcome() const { return lockOutcome_; }

    DataDocument& document() { return document_; }
    const DataDocument& document() const { return document_; }
    // True when a save would change the file (always for a new competition).
    bool unsavedChanges() const { return document_.changed(); }

    // Reads the data file again when another program saved it through the
    // journal and this one holds nothing unsaved: the menus and the forms
    // opened next show what the others saved. True when it did.
    bool refresh();
    // The data file as another program saved it through the journal since
    // this one read it; nothing when none did. The document held stays as
    // it is: an open form takes from it what its judge has not touched.
    std::optional<DataDocument> savedByOthers();
    // True once for every data file another program saved through the
    // journal since this one read the file or last looked: what the menus
    // and forms ask while the keyboard rests. Reads the file, no more.
    bool othersSavedSinceLook();
    // A team of the document (its number) in the file another program
    // saved (savedByOthers): its number there, paired as a save's merge
    // pairs the teams; 0 when it is not there (removed there, or added
    // here and never saved).
    int teamInSaved(const DataDocument& saved, int team) const;
    // How many other stations have saved since this program opened the
    // file or last saved it itself, as the journal says: the menus' own
    // re-reading of the others' saves does not start the count again.
    int otherStationsSinceRead();

    // Stores the derived fields, then writes the file as described above.
    SaveResult save(const SaveOptions& options = {});

    const std::string& dataFilePath() const { return dataPath_; }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& lockPath() const { return lockPath_; }
    const std::string& journalPath() const { return folder_.journalPath(); }

    // The station the journal names for this program's saves:
    // "user@computer" unless set (--station NAME).
    void setStation(std::string station) { station_ = std::move(station); }
    const std::string& station() const { return station_; }

    // What open() found in the journal, the entry it concerns and the
    // details (UTF-8, printable).
    JournalNotice journalNotice() const { return journalNotice_; }
    std::int64_t journalNoticeEntry() const { return journalNoticeEntry_; }
    const std::string& journalNoticeDetail() const { return journalNoticeDetail_; }

    // What stands under the data file's name now, for the save's
    // questions: a data file that reload() would read.
    bool dataFileToReload() const;

private:
    std::string directory_;
    std::string dataPath_;
    std::string backupPath_;
    std::string lockPath_;
    bool readOnly_ = false;
    std::chrono::milliseconds lockWait_ = LockPatience;
    bool lockTried_ = false;
    LockOutcome lockOutcome_ = LockOutcome::Failed;
    std::string readOnlyReason_;
    bool openedWell_ = false;
    DataDocument document_ = DataDocument::fresh();
    // Where otherStationsSinceRead counts from: the file as opened or as
    // this program last saved it.
    std::optional<std::vector<std::uint8_t>> countedFrom_;
    // The file as othersSavedSinceLook last read it.
    std::vector<std::uint8_t> lastLooked_;
    journal::JournalledFolder folder_;
    std::string station_;
    JournalNotice journalNotice_ = JournalNotice::None;
    std::int64_t journalNoticeEntry_ = 0;
    std::string journalNoticeDetail_;
};

}  // namespace zk::entry
