// Writing a file atomically on POSIX: what the name stands for decides the
// way (see atomic_file.h); a file is written by mkstemp beside it, fsync,
// rename. While a temporary file exists every signal that can be held back
// is: the signal then acts as it would have (the program ends of it, or its
// handler runs) once the file is renamed or removed. The signals of a
// crash cannot wait; their handler removes the temporary file and lets the
// signal go on as before.

#include "files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_error.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::files {
namespace {

// The signals of a fault in the program itself. Held back they would still
// end it (the kernel does not wait), so they are handled instead.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

// The temporary files that exist at this moment (the output's, and the
// backup's while it is made), for the crash handler.
const char* volatile liveTemporary[2] = {nullptr, nullptr};
struct sigaction crashActionsBefore[kCrashSignalCount];

void removeTemporaryFilesAndGoOn(int signal) {
    for (const char* volatile& name : liveTemporary) {
        if (name != nullptr) ::unlink(name);
        name = nullptr;
    }
    for (int k = 0; k < kCrashSignalCount; ++k) {
        if (kCrashSignals[k] == signal) ::sigaction(signal, &crashActionsBefore[k], nullptr);
    }
    // A fault happens again on return and now meets the old action; a
    // signal sent from outside is sent again, to act once this returns.
    ::raise(signal);
}

// From construction to destruction every signal that ends a program waits,
// and a crash removes the temporary files.
class SignalsHeld {
public:
    SignalsHeld() {
        // The crash signals too, until the temporary file's name is known
        // to their handler.
        sigset_t held;
        sigfillset(&held);
        ::sigprocmask(SIG_BLOCK, &held, &before_);
        struct sigaction action {};
        action.sa_handler = removeTemporaryFilesAndGoOn;
        sigfillset(&action.sa_mask);
        for (int k = 0; k < kCrashSignalCount; ++k) ::sigaction(kCrashSignals[k], &action, &crashActionsBefore[k]);
    }
    ~SignalsHeld() {
        liveTemporary[0] = nullptr;
        liveTemporary[1] = nullptr;
        for (int k = 0; k < kCrashSignalCount; ++k) ::sigaction(kCrashSignals[k], &crashActionsBefore[k], nullptr);
        ::sigprocmask(SIG_SETMASK, &before_, nullptr);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // From now on a crash finds the temporary file's name.
    void letCrashesThrough() {
        sigset_t crashes;
        sigemptyset(&crashes);
        for (int signal : kCrashSignals) {
            if (sigismember(&before_, signal) != 1) sigaddset(&crashes, signal);
        }
        ::sigprocmask(SIG_UNBLOCK, &crashes, nullptr);
    }

private:
    sigset_t before_;
};

// A temporary file's name, known to the crash handler while it lives.
class LiveTemporary {
public:
    LiveTemporary(int slot, const std::string& name) : slot_(slot) { liveTemporary[slot_] = name.c_str(); }
    ~LiveTemporary() { liveTemporary[slot_] = nullptr; }
    LiveTemporary(const LiveTemporary&) = delete;
    LiveTemporary& operator=(const LiveTemporary&) = delete;

private:
    int slot_;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The name that holds the file a chain of symbolic links ends at (which
// need not exist yet); false after too many links (errno ELOOP).
bool followLinks(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return true;
        target.resize(static_cast<std::size_t>(length));
        path = !target.empty() && target[0] == '/' ? target : folderOf(path) + target;
    }
    errno = ELOOP;
    return false;
}

// The descriptor a name of this process's open files stands for:
// /dev/stdout, /dev/fd/N, /proc/self/fd/N, /proc/PID/fd/N with this PID;
// -1 for any other name.
int ownDescriptor(const std::string& path) {
    std::string_view rest = path;
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                     "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
        if (rest.substr(0, prefix.size()) != prefix) continue;
        rest.remove_prefix(prefix.size());
        if (rest.empty() || rest.size() > 9 || rest.find_first_not_of("0123456789") != std::string_view::npos) return -1;
        return std::stoi(std::string(rest));
    }
    return -1;
}

// The descriptor a name or a link on the way to its file stands for; -1
// when none does.
int descriptorOnTheWay(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        if (const int fd = ownDescriptor(path); fd >= 0) return fd;
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0) return -1;
        target.resize(static_cast<std::size_t>(length));
        path = target[0] == '/' ? target : folderOf(path) + target;
    }
    return -1;
}

enum class Way { Replace, Direct, Descriptor, Refuse };

struct Target {
    Way way = Way::Replace;
    std::string path;     // the name replaced: the given one, links followed
    std::string problem;  // why it is refused
    int descriptor = -1;  // for Way::Descriptor
};

std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return tr("it is a folder");
    if (S_ISSOCK(mode)) return tr("it is a socket, not a file or a device that can be written");
    if (S_ISBLK(mode)) return tr("it is a block device, which is never written over");
    if (S_ISLNK(mode)) return tr("it is a symbolic link");
    if (S_ISFIFO(mode)) return tr("it is a FIFO (a named pipe)");
    if (S_ISCHR(mode)) return tr("it is a device");
    return tr("it is not a regular file");
}

// Only the name itself is looked at, never what it stands for: a regular
// file or nothing is replaced, anything else refused.
Target regularTargetOf(const std::string& given) {
    Target target;
    target.path = given;
    struct stat info {};
    if (::lstat(given.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            target.way = Way::Refuse;
            target.problem = kindProblem(info.st_mode);
        }
    } else if (errno != ENOENT) {
        target.way = Way::Refuse;
        target.problem = std::strerror(errno);
    }
    return target;
}

Target targetOf(const std::string& given) {
    Target target;
    target.path = given;
    // Standard output by its name is written where standard output goes,
    // as the shell set it up, whatever that is (a file, a pipe, a socket).
    target.descriptor = descriptorOnTheWay(given);
    if (target.descriptor >= 0) {
        target.way = Way::Descriptor;
        return target;
    }
    struct stat info {};
    if (::stat(given.c_str(), &info) == 0) {
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
            target.way = Way::Direct;
        } else if (!S_ISREG(info.st_mode)) {
            target.way = Way::Refuse;
            target.problem = kindProblem(info.st_mode);
        }
    } else if (errno != ENOENT) {
        // A loop of links, a name too long, a folder that may not be
        // searched: nothing to write into.
        target.way = Way::Refuse;
        target.problem = std::strerror(errno);
        return target;
    }
    if (target.way == Way::Replace && !followLinks(target.path)) {
        target.way = Way::Refuse;
        target.problem = std::strerror(errno);
    }
    return target;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A device or a FIFO takes the bytes as they come: opened without creating
// or truncating anything, written, closed. Signals are not held: a FIFO
// waits for its reader, and Ctrl-C must end that wait as it would any.
bool writeDirectly(const std::string& given, std::string_view bytes, std::string& error) {
    const int fd = ::open(given.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = fileError(tr("cannot write {0}"), given);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        ::close(fd);
        error = fillIn(tr("cannot write {0}: it changed while it was opened"), {utf8::printable(given)});
        return false;
    }
    if (!writeAll(fd, bytes)) {
        error = fileError(tr("cannot write {0}"), given);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0 && errno != EINTR) {
        error = fileError(tr("cannot write {0}"), given);
        return false;
    }
    return true;
}

// An open descriptor of this process (standard output) takes the bytes
// where it stands, as a shell's redirection left it.
bool writeToDescriptor(const std::string& given, int fd, std::string_view bytes, std::string& error) {
    if (::fcntl(fd, F_GETFL) < 0 || !writeAll(fd, bytes)) {
        error = fileError(tr("cannot write {0}"), given);
        return false;
    }
    return true;
}

// The test seam: a pause while the temporary file exists, which ends as
// soon as a signal is waiting (or after the milliseconds given).
void pauseForTests() {
    const char* pause = std::getenv(WritePauseVariable);
    if (pause == nullptr) return;
    for (long left = std::strtol(pause, nullptr, 10); left > 0; left -= 5) {
        sigset_t waiting;
        if (::sigpending(&waiting) != 0) return;
        // One by one: glibc's sigisemptyset misses the real-time signals.
        for (int signal = 1; signal < NSIG; ++signal) {
            if (sigismember(&waiting, signal) == 1) return;
        }
        const timespec step{0, 5000000};
        ::nanosleep(&step, nullptr);
    }
}

void syncFolder(const std::string& path) {
    const std::string folder = folderOf(path);
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // not every file system syncs a folder; the rename is done either way
    ::close(fd);
}

// Copies the file at from into a new file at to (which must not exist).
bool copyInto(const std::string& from, const std::string& to, bool durable) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool good = true;
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            good = got == 0;
            break;
        }
        if (!writeAll(out, std::string_view(buffer, static_cast<std::size_t>(got)))) {
            good = false;
            break;
        }
    }
    const int saved = errno;
    if (good && durable && ::fsync(out) != 0) good = false;
    if (::close(out) != 0) good = false;
    ::close(in);
    if (!good) errno = saved;
    return good;
}

// The file at path, about to be replaced, kept at backup: a hard link (or,
// where the file system has none, a copy) under a temporary name, renamed
// over the old backup, so that the backup too is always whole.
bool keepBackup(const std::string& given, const std::string& path, const std::string& backup, bool durable,
                std::string& error) {
    struct stat info {};
    if (::lstat(backup.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = fillIn(tr("cannot keep the old file as {0}: {1}"),
                       {utf8::printable(backup), kindProblem(info.st_mode)});
        return false;
    }
    std::string temp = backup + ".XXXXXX";
    const int reserved = ::mkstemp(temp.data());
    if (reserved < 0) {
        error = withSystemReason(
            fillIn(tr("cannot keep the old file of {0} as {1}"), {utf8::printable(given), utf8::printable(backup)}));
        return false;
    }
    const LiveTemporary live(1, temp);
    ::close(reserved);
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) != 0 && !copyInto(path, temp, durable)) {
        error = withSystemReason(
            fillIn(tr("cannot keep the old file of {0} as {1}"), {utf8::printable(given), utf8::printable(backup)}));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), backup.c_str()) != 0) {
        error = withSystemReason(
            fillIn(tr("cannot keep the old file of {0} as {1}"), {utf8::printable(given), utf8::printable(backup)}));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool replaceFile(const std::string& given, const std::string& path, std::string_view bytes,
                 const AtomicWriteOptions& options, std::string& error) {
    SignalsHeld held;
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = fileError(tr("cannot create a temporary file for {0}"), given);
        return false;
    }
    const LiveTemporary live(0, temp);
    held.letCrashesThrough();
    auto fail = [&](const char* message, bool open) {
        error = fileError(message, given);
        const int reason = errno;
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        errno = reason;
        return false;
    };
    auto step = [&](AtomicWriteStep at, int descriptor) { return !options.stepHook || options.stepHook(at, descriptor); };
    if (!step(AtomicWriteStep::TemporaryCreated, fd)) return fail(tr("cannot write {0}"), true);
    if (!writeAll(fd, bytes)) return fail(tr("cannot write {0}"), true);
    if (!step(AtomicWriteStep::Written, fd)) return fail(tr("cannot write {0}"), true);
    pauseForTests();
    // mkstemp creates the file for its owner only; the file written is an
    // ordinary one (a data file, a page a web server hands out), readable
    // as the umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(tr("cannot set the permissions of {0}"), true);
    if (options.durable && ::fsync(fd) != 0) return fail(tr("cannot write {0}"), true);
    if (!step(AtomicWriteStep::Flushed, fd)) return fail(tr("cannot write {0}"), true);
    if (::close(fd) != 0) return fail(tr("cannot write {0}"), false);
    // What took the name meanwhile is not replaced either.
    struct stat info {};
    const bool present = ::lstat(path.c_str(), &info) == 0;
    if (present && !S_ISREG(info.st_mode)) {
        error = fillIn(tr("cannot write {0}: {1}"), {utf8::printable(given), kindProblem(info.st_mode)});
        ::unlink(temp.c_str());
        return false;
    }
    if (present && options.backupSuffix &&
        !keepBackup(given, path, path + *options.backupSuffix, options.durable, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!step(AtomicWriteStep::BeforeRename, -1)) return fail(tr("cannot rename the temporary file to {0}"), false);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(tr("cannot rename the temporary file to {0}"), false);
    if (options.durable) syncFolder(path);
    if (!step(AtomicWriteStep::Renamed, -1)) {
        error = fileError(tr("cannot flush the folder of {0}"), given);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options) {
    const Target target = options.regularFileOnly ? regularTargetOf(path) : targetOf(path);
    switch (target.way) {
        case Way::Direct:
            return writeDirectly(path, bytes, error);
        case Way::Descriptor:
            return writeToDescriptor(path, target.descriptor, bytes, error);
        case Way::Refuse:
            error = fillIn(tr("cannot write {0}: {1}"), {utf8::printable(path), target.problem});
            return false;
        case Way::Replace:
            break;
    }
    return replaceFile(path, target.path, bytes, options, error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error) {
    return writeFileAtomically(path, bytes, error, options);
}

FileKind fileKindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    if (S_ISLNK(info.st_mode)) return FileKind::Link;
    if (S_ISFIFO(info.st_mode)) return FileKind::Fifo;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return FileKind::Device;
    if (S_ISSOCK(info.st_mode)) return FileKind::Socket;
    return FileKind::Other;
}

}  // namespace zk::files
