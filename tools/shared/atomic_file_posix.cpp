// Writing a file atomically on POSIX: mkstemp beside the target, fsync,
// rename. Ctrl-C, SIGTERM and SIGHUP wait while the temporary file exists,
// so that a program ended by one leaves no temporary file behind: the
// signal takes effect once the file is renamed or removed.

#include "shared/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/file_error.h"

namespace zk::tools {
namespace {

class StopSignalsHeld {
public:
    StopSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
        ::sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~StopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
    sigset_t before_;
};

// The folder of path as it stands ("." for a bare name), for syncing the
// rename to the disk.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeWithSignalsHeld(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                          std::string& error) {
    auto step = [&](AtomicWriteStep at, int descriptor) { return !options.stepHook || options.stepHook(at, descriptor); };
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = systemError("cannot create a temporary file for", path);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = systemError(what, temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!step(AtomicWriteStep::TemporaryCreated, fd)) return fail("cannot write");
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    if (!step(AtomicWriteStep::Written, fd)) return fail("cannot write");
    // mkstemp creates the file for its owner only; the file written is an
    // ordinary one (a data file, a page a web server hands out), readable
    // as the umask allows.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set the permissions of");
    if (options.flushToDisk && ::fsync(fd) != 0) return fail("cannot write");
    if (!step(AtomicWriteStep::Flushed, fd)) return fail("cannot write");
    if (::close(fd) != 0) {
        error = systemError("cannot write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (!step(AtomicWriteStep::BeforeRename, -1)) {
        error = systemError("cannot rename the temporary file to", path);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = systemError("cannot rename the temporary file to", path);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder. A folder that
    // cannot be opened for reading, or a file system that does not sync
    // folders (EINVAL), leaves that to the system; the file is in place.
    if (options.flushToDisk) {
        const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool synced = folder < 0 || ::fsync(folder) == 0 || errno == EINVAL;
        const int reason = errno;
        if (folder >= 0) ::close(folder);
        if (!synced) {
            errno = reason;
            error = systemError("cannot flush the folder of", path);
            return false;
        }
    }
    if (!step(AtomicWriteStep::Renamed, -1)) {
        error = systemError("cannot flush the folder of", path);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    return writeFileAtomically(path, bytes, AtomicWriteOptions{}, error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error) {
    const StopSignalsHeld held;
    return writeWithSignalsHeld(path, bytes, options, error);
}

}  // namespace zk::tools
