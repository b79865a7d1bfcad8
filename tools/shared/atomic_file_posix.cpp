// Writing a file atomically on POSIX: mkstemp beside the target, fsync,
// rename.

#include "shared/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/file_error.h"

namespace zk::tools {

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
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

}  // namespace zk::tools
