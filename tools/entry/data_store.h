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
//    written the same way before the data file;
//  - the derived fields are stored as the viewer computes them;
//  - a file that another program saved since it was read is never
//    overwritten: the save is refused and reload() reads the new one;
//  - a file that the viewer's loader refuses is never overwritten;
//  - without the lock (another entry program has the folder, or the lock
//    file cannot be made) the store is read-only and refuses every save.
//
// A failed save leaves the document as it was, edits included, so that the
// user can try again.

#include <functional>
#include <string>

#include "entry/data_document.h"
#include "entry/folder_lock.h"
#include "files/atomic_file.h"

namespace zk::entry {

inline constexpr const char* BackupFileName = "15korvex.bak";

enum class OpenOutcome {
    Opened,      // the data file read
    NoDataFile,  // none in the folder: a new competition, nothing written yet
    Refused,     // the loader refuses the file (empty, incomplete records): never written
    CannotRead,  // the file exists but cannot be read (no access, no regular file)
};

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::CannotRead;
    std::string detail;  // what went wrong (UTF-8, printable); empty when opened or new
    bool ok() const { return outcome == OpenOutcome::Opened || outcome == OpenOutcome::NoDataFile; }
};

enum class SaveFailure {
    None,
    ReadOnly,       // no lock: another entry program has the folder, or the folder is read-only
    NotOpen,        // the file was refused or could not be read at open: it is never written
    ChangedOnDisk,  // another program saved (or removed, or made) the file since it was read
    WriteFailed,    // the system refused a step (a full disk, no access); the old file stands
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    int systemError = 0;  // errno of a WriteFailed, 0 when not known
    std::string detail;   // UTF-8, printable: the file and the system's text
    bool written = false; // false for a save with nothing changed on the disk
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
};

class DataStore {
public:
    // dataDirectory as the programs take it: joined to the file names as it
    // stands (with its trailing separator, or empty for the current folder).
    explicit DataStore(std::string dataDirectory);
    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    // Takes the lock (once; without it the store is read-only), removes the
    // temporary files of a crashed save when it holds the lock, and reads
    // the data file.
    OpenResult open();
    // Reads the data file again, dropping every edit (after a refused save
    // of a file changed behind the store's back). The lock stays as it is.
    OpenResult reload();

    bool readOnly() const { return !lock_.held(); }
    // Why the store is read-only (empty when it is not).
    const std::string& readOnlyReason() const { return readOnlyReason_; }
    LockOutcome lockOutcome() const { return lockOutcome_; }

    DataDocument& document() { return document_; }
    const DataDocument& document() const { return document_; }
    // True when a save would change the file (always for a new competition).
    bool unsavedChanges() const { return document_.changed(); }

    // Stores the derived fields, then writes the file as described above.
    SaveResult save(const SaveOptions& options = {});

    const std::string& dataFilePath() const { return dataPath_; }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& lockPath() const { return lockPath_; }

private:
    enum class OnDisk { Same, Changed, Unreadable };
    OnDisk compareWithDisk(std::string& detail) const;

    std::string directory_;
    std::string dataPath_;
    std::string backupPath_;
    std::string lockPath_;
    FolderLock lock_;
    bool lockTried_ = false;
    LockOutcome lockOutcome_ = LockOutcome::Failed;
    std::string readOnlyReason_;
    bool openedWell_ = false;
    DataDocument document_ = DataDocument::fresh();
};

}  // namespace zk::entry
