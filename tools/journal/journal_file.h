#pragma once
// The journal file on the disk: read whole, or appended to by one write of
// one whole entry, then flushed. Only a regular file is ever opened: a
// journal name taken by a link, a FIFO, a device or a folder is refused
// with its reason, and nothing opened can make a write wait. No shared
// memory and no byte-range locks beyond the folder's lock file: what a
// network folder (SMB, NFS) does faithfully is appending and flushing.

#include <functional>
#include <string>
#include <string_view>

namespace zk::journal {

// The steps of an append, in their order: the seam of the tests of kills
// and failures (see files::AtomicWriteOptions::stepHook).
enum class JournalStep {
    Opened,   // the journal open for appending, nothing written yet
    Written,  // the entry written whole (in the system's cache)
    Flushed,  // the entry on the disk (or, unflushed, as above)
};
const char* journalStepName(JournalStep step);

struct AppendOptions {
    bool durable = true;
    // Called at each step with the descriptor (-1 where there is none);
    // false fails the append there, with errno as the hook leaves it.
    std::function<bool(JournalStep step, int fd)> stepHook;
};

enum class JournalRead { Read, Missing, Failed };

// The whole journal; Failed with a message in error (the path made
// printable, the reason) when there is one that cannot be read.
JournalRead readJournalText(const std::string& path, std::string& text, std::string& error);

// Appends text (whole lines, each ending in '\n'), after a line end first
// when the journal does not end in one (a torn last entry stays a line of
// its own). Creates the journal when there is none.
bool appendToJournal(const std::string& path, std::string_view text, const AppendOptions& options,
                     std::string& error);

// The computer's name and the user's, "user@computer", for an entry's
// station.
std::string stationName();

}  // namespace zk::journal
