#pragma once
// One journalled save of a data folder's "15korvex.dat", as the entry
// program's store and zerkam15-datafile restore make it, in this order:
//
//  1. the backup's name looked at: only a regular "15korvex.bak" (or none)
//     is replaced; a link, a FIFO, a device or a folder there refuses the
//     save with its reason, before anything is written;
//  2. the journal entry appended and flushed (journal.h);
//  3. the file replaced kept as "15korvex.bak", written atomically beside
//     it, never through what holds the name;
//  4. the data file written atomically.
//
// A stop between 2 and 4 leaves the journal one save ahead of the data
// file, each whole; the next start finds the file as the entry's "before"
// says and marks the entry as not applied (settle). A failure of 3 or 4
// that the program lives through is marked at once.
//
// The caller holds the folder's lock.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "journal/journal.h"
#include "journal/journal_file.h"

namespace zk::journal {

inline constexpr const char* BackupFileName = "15korvex.bak";

struct WriteHooks {
    bool durable = true;
    std::function<bool(JournalStep step, int fd)> journal;
    std::function<bool(files::AtomicWriteStep step, int fd)> backup;
    std::function<bool(files::AtomicWriteStep step, int fd)> dataFile;
};

enum class WriteFailure {
    None,
    BackupNotAFile,  // 15korvex.bak is no regular file: kind says what
    JournalFailed,   // the journal cannot be read or written
    BackupFailed,    // the backup could not be written
    DataFileFailed,  // the data file could not be written
};

struct WriteOutcome {
    WriteFailure failure = WriteFailure::None;
    files::FileKind kind = files::FileKind::Regular;
    int systemError = 0;
    std::string detail;    // UTF-8, printable
    bool written = false;  // the data file holds the new bytes
};

// What a folder's journal says of its data file at start.
enum class JournalNotice {
    None,            // no journal yet, or it agrees with the file
    SaveNotApplied,  // one save ahead: marked now as not applied
    FileChanged,     // the file is not the one the last entry left: another program wrote or removed it
    Damaged,         // entries torn, altered or missing: left out
    Unreadable,      // no regular file, or no access
};

class JournalledFolder {
public:
    // directory as the programs take it (with its separator, or empty).
    explicit JournalledFolder(std::string directory);

    const std::string& journalPath() const { return journalPath_; }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& dataPath() const { return dataPath_; }

    // Reads the journal and compares it with the data file's bytes as they
    // stand (nullptr: there is none); with settle, a journal one save ahead
    // is marked. The notice, and in entry the entry it concerns.
    JournalNotice check(const std::vector<std::uint8_t>* dataFile, bool settle, const std::string& station,
                        std::time_t now, std::int64_t& entry, std::string& detail);

    // The save described above. replaced is the data file as it stands
    // (nullptr: there is none).
    WriteOutcome write(const std::vector<std::uint8_t>* replaced, const std::vector<std::uint8_t>& bytes,
                       std::vector<Change> changes, std::optional<std::int64_t> restoredTo, const std::string& station,
                       std::time_t now, const WriteHooks& hooks, Json merge = nullptr);

    // Reads the journal again when it changed since it was last read or
    // written; false with the reason when it cannot be read.
    bool refresh(std::string& error);

    // The journal as last read or written.
    const JournalContents& contents() const { return contents_; }

private:
    bool append(const std::string& line, const AppendOptions& options, std::string& error);

    std::string dataPath_;
    std::string backupPath_;
    std::string journalPath_;
    JournalContents contents_;
    Tail tail_;
    std::optional<std::uint64_t> sizeRead_;  // the journal's length when last read or written by this object
};

}  // namespace zk::journal
