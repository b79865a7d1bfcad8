#pragma once
// Writing a file so that no reader ever sees it half written, and so that
// nothing but a file is ever replaced.
//
// What the name stands for decides how it is written:
// - a regular file, or nothing yet: the bytes go to a new temporary file
//   beside it (same folder, so the same file system, named NAME.XXXXXX),
//   are flushed to the disk, and the temporary file is then renamed over
//   the name in one step. On any failure the temporary file is removed and
//   the old file, if there was one, stays as it was;
// - a symbolic link (also one whose target is not there yet): followed, and
//   its target written as above, the temporary file beside the target, so
//   that the link stays a link and what it points to is current;
// - a character device or a FIFO (/dev/null, /dev/stdout, a terminal, a
//   named pipe with a program reading it): written to directly, as a shell's
//   `>` would, with no temporary file and no rename;
// - anything else (a folder, a socket, a block device; on Windows a device
//   name such as NUL, CON, COM1 or aux.txt): refused with a message, and
//   nothing is touched.
// No signal that ends the program leaves the temporary file behind: while
// it exists, the signals that end a program are held back (a crash removes
// it on its way out), and they take effect, as they would have, once it is
// renamed or removed. Closing the Windows console window waits for the same.
// Every message names the file as given, never the temporary one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zk::files {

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
    // The file flushed to the disk before the rename and its folder after
    // it, so that a power cut leaves the old file or the new one, never an
    // empty one.
    bool durable = true;
    // When set, the file that is replaced stays under its name followed by
    // this suffix (".bak"): one generation, itself replaced the next time.
    // A backup name taken by anything but a regular file refuses the write.
    std::optional<std::string> backupSuffix;
    // Called at each step of a replacing write with the temporary file's
    // descriptor (-1 once it is closed): a seam for tests of failures and
    // crashes. Returning false fails the write at that step as a failure of
    // the system would, with errno as the hook leaves it; after Renamed the
    // target is the new file even so.
    std::function<bool(AtomicWriteStep step, int fd)> stepHook;
    // Only a regular file (or nothing yet) is replaced, by the temporary
    // file renamed over it: a symbolic link (followed or dangling), a FIFO,
    // a device, a folder is refused with its reason and never opened, so
    // that nothing is written through a name someone else put there and no
    // write can wait on a FIFO. For a file kept beside another (a backup).
    bool regularFileOnly = false;
};

// What a name stands for, the name itself (a symbolic link is a link, not
// what it points to).
enum class FileKind { Missing, Regular, Folder, Link, Fifo, Device, Socket, Other, Unknown };
// Unknown when the system cannot say (errno tells why: a folder on the way
// that may not be searched, a name too long).
FileKind fileKindOf(const std::string& path);
// The kind as a reason in a message: "it is a folder", "it is a symbolic
// link", ...; empty for Missing and Regular.
std::string fileKindProblem(FileKind kind);

// False with a message in error (the path made printable, the system's
// reason) when the file could not be written.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options = {});

// For the tests: the name of the environment variable which, set to a
// number of milliseconds, makes each write pause that long while its
// temporary file exists, so that a test can send a signal meanwhile (on
// POSIX the pause ends as soon as a signal is held back).
inline constexpr const char* WritePauseVariable = "ZK_TEST_WRITE_PAUSE_MS";


// The same with the options before the error, as the data-entry store
// calls it.
bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error);

// True when name (a file name without its folder) is one of the temporary
// files that writing targetName (also without folder) makes: one left behind
// by a crashed or killed program.
bool isAtomicWriteTemporary(std::string_view name, std::string_view targetName);

}  // namespace zk::files
