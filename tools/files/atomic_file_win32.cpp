// Writing a file atomically on Windows: a new temporary file beside the
// target, flushed to the disk, then moved over the target in one step. A
// device name is refused before anything is made: Windows would open the
// device for it (and for the temporary name after it, "nul.html.123456"
// being NUL too). Closing the console window, Ctrl-C and Ctrl-Break wait
// while a temporary file exists, so that the program ends after the file is
// renamed or removed.

#include "files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include "data/windows_path.h"
#include "files/file_error.h"
#include "files/windows_device_name.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::files {
namespace {

std::atomic<int> writesUnderWay{0};

// Called on a thread of its own for each console event, before the handlers
// set up earlier (a watching report's own). Returning FALSE passes the
// event on; for a closed window the system ends the process after that, and
// gives the handlers some seconds, more than a write of a report takes.
BOOL WINAPI waitForTheWrite(DWORD) {
    for (int waited = 0; writesUnderWay.load() > 0 && waited < 4000; waited += 10) ::Sleep(10);
    return FALSE;
}

class ConsoleEventsWait {
public:
    ConsoleEventsWait() {
        static const bool installed = ::SetConsoleCtrlHandler(waitForTheWrite, TRUE) != 0;
        (void)installed;
        ++writesUnderWay;
    }
    ~ConsoleEventsWait() { --writesUnderWay; }
    ConsoleEventsWait(const ConsoleEventsWait&) = delete;
    ConsoleEventsWait& operator=(const ConsoleEventsWait&) = delete;
};

void pauseForTests() {
    const char* pause = std::getenv(WritePauseVariable);
    if (pause == nullptr) return;
    const long ms = std::strtol(pause, nullptr, 10);
    if (ms > 0) ::Sleep(static_cast<DWORD>(ms));
}

// The name that holds the file a chain of symbolic links ends at.
std::filesystem::path followLinks(std::filesystem::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code failed;
        if (!std::filesystem::is_symlink(path, failed)) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, failed);
        if (failed) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Why what holds the name cannot be replaced; nothing for a regular file or
// none.
std::string kindProblem(const std::filesystem::path& path) {
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::status(path, failed);
    switch (status.type()) {
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::none:
        case std::filesystem::file_type::regular:
            return {};
        case std::filesystem::file_type::directory:
            return tr("it is a folder");
        default:
            return tr("it is not a regular file");
    }
}

bool replaceFile(const std::string& given, const std::filesystem::path& target, std::string_view bytes,
                 const AtomicWriteOptions& options, std::string& error) {
    const ConsoleEventsWait waiting;
    const std::wstring targetName = target.wstring();
    std::wstring temp;
    int fd = -1;
    // _O_EXCL: a name another program holds is never reused.
    for (unsigned attempt = 0; attempt < 1000 && fd < 0; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%06u",
                      (static_cast<unsigned>(::_getpid()) * 7919u + attempt) % 1000000u);
        temp = targetName + suffix;
        fd = ::_wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = fileError(tr("cannot create a temporary file for {0}"), given);
        return false;
    }
    auto fail = [&](const char* message, bool open) {
        error = fileError(message, given);
        const int reason = errno;
        if (open) ::_close(fd);
        ::_wunlink(temp.c_str());
        errno = reason;
        return false;
    };
    auto step = [&](AtomicWriteStep at, int descriptor) { return !options.stepHook || options.stepHook(at, descriptor); };
    if (!step(AtomicWriteStep::TemporaryCreated, fd)) return fail(tr("cannot write {0}"), true);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t rest = bytes.size() - written;
        const unsigned chunk = rest > (1u << 30) ? (1u << 30) : static_cast<unsigned>(rest);
        const int n = ::_write(fd, bytes.data() + written, chunk);
        if (n < 0) return fail(tr("cannot write {0}"), true);
        written += static_cast<std::size_t>(n);
    }
    if (!step(AtomicWriteStep::Written, fd)) return fail(tr("cannot write {0}"), true);
    pauseForTests();
    // _commit: FlushFileBuffers.
    if (options.durable && ::_commit(fd) != 0) return fail(tr("cannot write {0}"), true);
    if (!step(AtomicWriteStep::Flushed, fd)) return fail(tr("cannot write {0}"), true);
    if (::_close(fd) != 0) return fail(tr("cannot write {0}"), false);
    if (!step(AtomicWriteStep::BeforeRename, -1)) return fail(tr("cannot rename the temporary file to {0}"), false);
    if (const std::string problem = kindProblem(target); !problem.empty()) {
        error = fillIn(tr("cannot write {0}: {1}"), {utf8::printable(given), problem});
        ::_wunlink(temp.c_str());
        return false;
    }
    std::error_code failed;
    if (options.backupSuffix && std::filesystem::exists(target, failed)) {
        const std::wstring backup = targetName + windowsPath(*options.backupSuffix);
        if (const std::string problem = kindProblem(backup); !problem.empty()) {
            error = fillIn(tr("cannot keep the old file as {0}: {1}"),
                           {utf8::printable(given + *options.backupSuffix), problem});
            ::_wunlink(temp.c_str());
            return false;
        }
        // The old file becomes the backup and the new one takes its name.
        if (::ReplaceFileW(targetName.c_str(), temp.c_str(), backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                           nullptr) == 0) {
            error = fillIn(tr("cannot rename the temporary file to {0}"), {utf8::printable(given)}) + ": " +
                    std::system_category().message(static_cast<int>(::GetLastError()));
            ::_wunlink(temp.c_str());
            return false;
        }
        return step(AtomicWriteStep::Renamed, -1) || fail(tr("cannot write {0}"), false);
    }
    // Replaces an existing target (MoveFileEx with MOVEFILE_REPLACE_EXISTING).
    std::filesystem::rename(temp, target, failed);
    if (failed) {
        error = fillIn(tr("cannot rename the temporary file to {0}"), {utf8::printable(given)}) + ": " +
                failed.message();
        ::_wunlink(temp.c_str());
        return false;
    }
    if (!step(AtomicWriteStep::Renamed, -1)) {
        error = fileError(tr("cannot write {0}"), given);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error,
                         const AtomicWriteOptions& options) {
    if (const std::optional<std::string> device = windowsDeviceName(path)) {
        // The console too: standard output shows the report there, in the
        // console's own characters, which the bytes of a file are not.
        error = fillIn(tr("cannot write {0}: {1} is a device name, and a device cannot be the output"),
                       {utf8::printable(path), *device});
        return false;
    }
    const std::filesystem::path given(windowsPath(path));
    std::error_code linkFailed;
    if (options.regularFileOnly && std::filesystem::is_symlink(given, linkFailed)) {
        error = fillIn(tr("cannot write {0}: {1}"), {utf8::printable(path), tr("it is a symbolic link")});
        return false;
    }
    const std::filesystem::path target = options.regularFileOnly ? given : followLinks(given);
    if (const std::string problem = kindProblem(target); !problem.empty()) {
        error = fillIn(tr("cannot write {0}: {1}"), {utf8::printable(path), problem});
        return false;
    }
    return replaceFile(path, target, bytes, options, error);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         std::string& error) {
    return writeFileAtomically(path, bytes, error, options);
}

FileKind fileKindOf(const std::string& path) {
    std::error_code failed;
    const std::filesystem::file_status status = std::filesystem::symlink_status(std::filesystem::path(windowsPath(path)), failed);
    switch (status.type()) {
        case std::filesystem::file_type::not_found: return FileKind::Missing;
        case std::filesystem::file_type::regular: return FileKind::Regular;
        case std::filesystem::file_type::directory: return FileKind::Folder;
        case std::filesystem::file_type::symlink: return FileKind::Link;
        case std::filesystem::file_type::fifo: return FileKind::Fifo;
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return FileKind::Device;
        case std::filesystem::file_type::socket: return FileKind::Socket;
        case std::filesystem::file_type::none: return FileKind::Unknown;
        default: return FileKind::Other;
    }
}

}  // namespace zk::files
