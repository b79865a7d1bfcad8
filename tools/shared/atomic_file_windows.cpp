// Writing a file atomically on Windows: a new temporary file beside the
// target, flushed to the disk, then moved over the target in one step.

#include "shared/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "data/windows_path.h"
#include "shared/file_error.h"
#include "text/printable.h"

namespace zk::tools {

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    return writeFileAtomically(path, bytes, AtomicWriteOptions{}, error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error) {
    auto step = [&](AtomicWriteStep at, int descriptor) { return !options.stepHook || options.stepHook(at, descriptor); };
    std::string temp;
    int fd = -1;
    // _O_EXCL: a name another program holds is never reused.
    for (unsigned attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%06u", (static_cast<unsigned>(::_getpid()) * 7919u + attempt) % 1000000u);
        temp = path + suffix;
        fd = ::_wopen(windowsPath(temp).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = systemError("cannot create a temporary file for", path);
        return false;
    }
    auto fail = [&](const std::string& what) {
        error = systemError(what, temp);
        ::_close(fd);
        ::_wunlink(windowsPath(temp).c_str());
        return false;
    };
    if (!step(AtomicWriteStep::TemporaryCreated, fd)) return fail("cannot write");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t rest = bytes.size() - written;
        const unsigned chunk = rest > (1u << 30) ? (1u << 30) : static_cast<unsigned>(rest);
        const int n = ::_write(fd, bytes.data() + written, chunk);
        if (n < 0) return fail("cannot write");
        written += static_cast<std::size_t>(n);
    }
    if (!step(AtomicWriteStep::Written, fd)) return fail("cannot write");
    // _commit: FlushFileBuffers.
    if (options.flushToDisk && ::_commit(fd) != 0) return fail("cannot write");
    if (!step(AtomicWriteStep::Flushed, fd)) return fail("cannot write");
    if (::_close(fd) != 0) {
        error = systemError("cannot write", temp);
        ::_wunlink(windowsPath(temp).c_str());
        return false;
    }
    if (!step(AtomicWriteStep::BeforeRename, -1)) {
        error = systemError("cannot rename the temporary file to", path);
        ::_wunlink(windowsPath(temp).c_str());
        return false;
    }
    // Replaces an existing target (MoveFileEx with MOVEFILE_REPLACE_EXISTING).
    std::error_code failed;
    std::filesystem::rename(windowsPath(temp), windowsPath(path), failed);
    if (failed) {
        error = "cannot rename the temporary file to " + utf8::printable(path) + ": " + failed.message();
        ::_wunlink(windowsPath(temp).c_str());
        return false;
    }
    if (!step(AtomicWriteStep::Renamed, -1)) {
        error = systemError("cannot write", path);
        return false;
    }
    return true;
}

}  // namespace zk::tools
