// The journal on POSIX: O_APPEND, O_NOFOLLOW and O_NONBLOCK, the file
// checked by fstat before anything is written; every signal that ends a
// program held back while the entry is written and flushed, so that it is
// whole or absent.

#include "journal/journal_file.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/data_file_reader.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::journal {
namespace {

// Blocks signals for the life of the object and puts back the mask found before, so every return
// path restores it. A signal that arrives meanwhile stays pending and is delivered after that.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t all;
        sigfillset(&all);
        // Signals of a crash stay deliverable: a fault raised by the program's own code cannot
        // sensibly wait until the mask is restored.
        for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) sigdelset(&all, crash);
        ::sigprocmask(SIG_BLOCK, &all, &before_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

// Keeps the slash, so that "/a.jnl" gives "/" and not an empty name; a bare file name gives the
// current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

JournalRead readJournalText(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    const files::FileKind kind = files::fileKindOf(path);
    if (kind == files::FileKind::Missing) return JournalRead::Missing;
    DataFileReader file;
    // Cleared so that a failed open can be told apart below: errno set means the system refused,
    // errno still 0 means the message must take its reason from the kind.
    errno = 0;
    if (!file.open(path)) {
        // The file may vanish between the look at its kind and the open; that counts as missing,
        // not as a failure.
        if (errno == ENOENT) return JournalRead::Missing;
        error = errno != 0 ? files::fileError(tr("cannot read the journal {0}"), path)
                           : fillIn(tr("cannot read the journal {0}: {1}"),
                                    {utf8::printable(path), files::fileKindProblem(kind == files::FileKind::Link
                                                                                       ? files::FileKind::Other
                                                                                       : kind)});
        return JournalRead::Failed;
    }
    text.resize(static_cast<std::size_t>(file.sizeWhenOpened()));
    std::size_t got = 0;
    if (!file.readUpTo(reinterpret_cast<unsigned char*>(text.data()), text.size(), got)) {
        error = files::fileError(tr("cannot read the journal {0}"), path);
        return JournalRead::Failed;
    }
    // Fewer bytes than the size at opening may have been read; the unused end is cut off.
    text.resize(got);
    return JournalRead::Read;
}

bool appendToJournal(const std::string& path, std::string_view text, const AppendOptions& options,
                     std::string& error) {
    const files::FileKind kind = files::fileKindOf(path);
    if (kind != files::FileKind::Missing && kind != files::FileKind::Regular) {
        error = fillIn(tr("cannot write the journal {0}: {1}"), {utf8::printable(path), files::fileKindProblem(kind)});
        // No system error stands behind this refusal; a caller that looks at errno finds 0, and
        // the reason is in error.
        errno = 0;
        return false;
    }
    const SignalsHeld held;
    const bool created = kind == files::FileKind::Missing;
    // The name may have changed since the check above, so the flags guard the open itself:
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO or device from making it wait. Reading is
    // needed too, for the look at the last byte.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = files::fileError(tr("cannot write the journal {0}"), path);
        return false;
    }
    off_t start = 0;
    // A failed append takes back what it wrote (a full disk stops a write
    // halfway), so that the journal stays whole entries only.
    auto fail = [&] {
        // Saved first, because the truncation, close and unlink below may overwrite it.
        const int reason = errno;
        error = files::fileError(tr("cannot write the journal {0}"), path);
        if (::ftruncate(fd, start) != 0) {
            // The torn end stays; readers find it and the next append starts a new line.
        }
        ::close(fd);
        // The journal is removed only if it was missing before and empty once opened; one that
        // another program filled in between is kept.
        if (created && start == 0) ::unlink(path.c_str());
        errno = reason;
        return false;
    };
    struct stat info {};
    // This path and the next close by hand instead of calling fail: start is still 0 here, and
    // fail would cut the whole journal to nothing.
    if (::fstat(fd, &info) != 0) {
        const int reason = errno;
        error = files::fileError(tr("cannot write the journal {0}"), path);
        ::close(fd);
        errno = reason;
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        error = fillIn(tr("cannot write the journal {0}: {1}"),
                       {utf8::printable(path), tr("it is not a regular file")});
        errno = 0;
        return false;
    }
    // From here on fail may be used, as it now cuts back to the length found at opening.
    start = info.st_size;
    auto step = [&](JournalStep at) { return !options.stepHook || options.stepHook(at, fd); };
    if (!step(JournalStep::Opened)) return fail();
    std::string whole;
    // A journal ending in a torn line gets "\n" before the new entry, so that the two do not run
    // together; an empty one needs nothing.
    if (info.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, info.st_size - 1) != 1) return fail();
        if (last != '\n') whole += '\n';
    }
    whole += text;
    std::size_t written = 0;
    // One write may take only a part: with 60 of 100 bytes written, the next round goes on from
    // byte 60.
    while (written < whole.size()) {
        const ssize_t n = ::write(fd, whole.data() + written, whole.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        written += static_cast<std::size_t>(n);
    }
    if (!step(JournalStep::Written)) return fail();
    if (options.durable && ::fsync(fd) != 0) return fail();
    // Tested by size, not by created, so a journal that existed but was empty has its folder
    // flushed as well. A folder that cannot be opened does not fail the append.
    if (options.durable && info.st_size == 0) {
        // A new journal: its name on the disk too.
        const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    // A refusal at this step still takes the entry back, although it was already flushed.
    if (!step(JournalStep::Flushed)) return fail();
    // The descriptor is not to be used after close, whatever it returns, so this error does not go
    // through fail; an interrupted close counts as done.
    if (::close(fd) != 0 && errno != EINTR) {
        error = files::fileError(tr("cannot write the journal {0}"), path);
        return false;
    }
    return true;
}

std::string stationName() {
    char host[256] = {};
    // One byte less than the zeroed buffer is offered, so the name ends in a zero even when it is
    // cut short.
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string user;
    // The account comes from the effective user id; USER is asked only when the system has no name
    // for it. With neither, the part before "@" is empty.
    if (const struct passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr) {
        user = entry->pw_name;
    } else if (const char* name = std::getenv("USER"); name != nullptr) {
        user = name;
    }
    return utf8::printable(user) + "@" + utf8::printable(host);
}

}  // namespace zk::journal
