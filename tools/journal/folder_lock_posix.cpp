#include "journal/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "files/file_error.h"
#include "text/printable.h"

namespace zk::journal {

LockOutcome FolderLock::acquire(const std::string& path, std::string& reason) {
    release();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    if (fd < 0) {
        reason = files::systemError("cannot open the lock file", path);
        return LockOutcome::Failed;
    }
    // flock locks belong to the open file: a second open of the same file,
    // in this program or another, is refused.
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool busy = errno == EWOULDBLOCK;
        reason = busy ? "another program is writing the data file (the lock file " + utf8::printable(path) + " is held)"
                      : files::systemError("cannot lock", path);
        ::close(fd);
        return busy ? LockOutcome::HeldByOther : LockOutcome::Failed;
    }
    handle_ = fd;
    return LockOutcome::Held;
}

void FolderLock::release() {
    if (handle_ != -1) ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace zk::journal
