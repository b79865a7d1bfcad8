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

bool writeWithSignalsHeld(const std::string& path, std::string_view bytes, std::string& error) {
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
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file for its owner only; the file written is an
    // ordinary one (a data file, a page a web server hands out), readable
    // as the umask allows.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail("cannot set the permissions of");
    if (::fsync(fd) != 0) return fail("cannot write");
    if (::close(fd) != 0) {
        error = systemError("cannot write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = systemError("cannot rename the temporary file to", path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const StopSignalsHeld held;
    return writeWithSignalsHeld(path, bytes, error);
}

}  // namespace zk::tools
