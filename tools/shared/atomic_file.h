#pragma once
// Writing a file so that no reader ever sees it half written: the bytes go
// to a new temporary file beside it (same folder, so the same file system),
// are flushed to the disk, and the temporary file is then renamed over the
// target in one step. On any failure the temporary file is removed and the
// old file, if there was one, stays as it was.

#include <functional>
#include <string>
#include <string_view>

namespace zk::tools {

// False with a message in error (the path made printable, the system's
// reason) when the file could not be written.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// The steps of one atomic write, in their order.
enum class AtomicWriteStep {
    TemporaryCreated,  // the temporary file exists, nothing written yet
    Written,           // every byte written
    Flushed,           // the temporary file on the disk (or, unflushed, closed)
    BeforeRename,      // closed, about to be renamed over the target
    Renamed,           // the target is the new file
};
const char* atomicWriteStepName(AtomicWriteStep step);

struct AtomicWriteOptions {
    // Flush the temporary file to the disk (fsync, FlushFileBuffers) and,
    // on POSIX, the folder after the rename. Off only for measuring the
    // write without the disk's time.
    bool flushToDisk = true;
    // Called at each step with the temporary file's descriptor (-1 once it
    // is closed): a seam for tests of failures and crashes. Returning false
    // fails the write at that step as a failure of the system would, with
    // errno as the hook leaves it; after Renamed the target is the new file
    // even so.
    std::function<bool(AtomicWriteStep step, int fd)> stepHook;
};

// The same with options; the plain call is this one with the defaults.
bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error);

// True when name (a file name without its folder) is one of the temporary
// files that writing targetName (also without folder) makes: one left behind
// by a crashed or killed program.
bool isAtomicWriteTemporary(std::string_view name, std::string_view targetName);

}  // namespace zk::tools
