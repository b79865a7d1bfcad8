#include "journal/folder_lock.h"

#include "data/windows_path.h"
#include "text/printable.h"

namespace zk::journal {
namespace {

std::string windowsError(DWORD code) {
    char text[256] = {};
    const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                     sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

LockOutcome FolderLock::acquire(const std::string& path, std::string& reason) {
    release();
    HANDLE file = ::CreateFileW(windowsPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason = "cannot open the lock file " + utf8::printable(path) + ": " + windowsError(::GetLastError());
        return LockOutcome::Failed;
    }
    // A lock of the file's first byte, held by this handle: a second handle
    // of the same file, in this program or another, is refused.
    OVERLAPPED at = {};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD code = ::GetLastError();
        const bool busy = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING;
        reason = busy ? "another program is writing the data file (the lock file " + utf8::printable(path) + " is held)"
                      : "cannot lock " + utf8::printable(path) + ": " + windowsError(code);
        ::CloseHandle(file);
        return busy ? LockOutcome::HeldByOther : LockOutcome::Failed;
    }
    handle_ = reinterpret_cast<long long>(file);
    return LockOutcome::Held;
}

void FolderLock::release() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

}  // namespace zk::journal
