#include "journal/folder_lock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "files/file_error.h"
#include "text/printable.h"

namespace zk::journal {
namespace {

// Open-file-description locks conflict between two openings of the file
// even in one process, which is what tells a share that carries them; a
// system without them has only the process's own POSIX locks.
#ifdef F_OFD_SETLK
constexpr int SetLock = F_OFD_SETLK;
constexpr bool OpeningLocks = true;
#else
constexpr int SetLock = F_SETLK;
constexpr bool OpeningLocks = false;
#endif

int openLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
}

// 0, or the errno of the refused lock.
int tryLock(int fd, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    int result;
    do {
        result = ::fcntl(fd, SetLock, &range);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

bool busy(int error) { return error == EAGAIN || error == EACCES; }

std::string notCarried(const std::string& path) {
    return "the folder of " + utf8::printable(path) +
           " does not carry byte-range locks (a network share without them): two programs could write at once";
}

}  // namespace

LockOutcome FolderLock::acquire(const std::string& path, std::string& reason, std::chrono::milliseconds wait) {
    release();
    const int fd = openLockFile(path);
    if (fd < 0) {
        reason = files::systemError("cannot open the lock file", path);
        return LockOutcome::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int error = 0;
    for (;;) {
        error = tryLock(fd, F_WRLCK);
        if (error == 0 || !busy(error) || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (error != 0) {
        ::close(fd);
        if (busy(error)) {
            reason = "another program is writing the data file (the lock file " + utf8::printable(path) + " is held)";
            return LockOutcome::HeldByOther;
        }
        if (error == ENOLCK || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
            reason = notCarried(path);
            return LockOutcome::NotCarried;
        }
        errno = error;
        reason = files::systemError("cannot lock", path);
        return LockOutcome::Failed;
    }
    if (OpeningLocks) {
        // A second opening must be kept out; a share that lets it in keeps
        // nobody out.
        const int second = openLockFile(path);
        if (second >= 0) {
            const int refused = tryLock(second, F_WRLCK);
            ::close(second);
            if (refused == 0 || !busy(refused)) {
                ::close(fd);
                reason = notCarried(path);
                return LockOutcome::NotCarried;
            }
        }
    }
    handle_ = fd;
    return LockOutcome::Held;
}

void FolderLock::release() {
    // Closing the file description gives its locks back.
    if (handle_ != -1) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

LockOutcome probeFolderLock(const std::string& path, std::string& reason) {
    FolderLock lock;
    const LockOutcome outcome = lock.acquire(path, reason);
    return outcome == LockOutcome::HeldByOther ? LockOutcome::Held : outcome;
}

}  // namespace zk::journal
