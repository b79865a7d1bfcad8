/*
 * Takes an exclusive lock on one byte with LockFileEx and gives it back by closing the handle.
 * acquire opens the file, retries until the deadline, then tests with a second handle that the
 * folder enforces locks; only after that is handle_ set. probeFolderLock takes the same path with
 * a local lock, which its destructor gives back.
 */
#include "journal/folder_lock.h"

#include "data/windows_path.h"
#include "files/windows_error.h"
#include "text/printable.h"

namespace zk::journal {
namespace {

// All sharing is allowed, so that other programs and the second handle in acquire can open the
// file: the byte lock keeps them out, not the opening.
HANDLE openLockFile(const std::string& path) {
    return ::CreateFileW(windowsPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// 0, or the error of the refused lock of the file's first byte.
DWORD tryLock(HANDLE file) {
    // Zeroed, it puts the range at offset 0. The byte need not exist, so an empty file can be
    // locked.
    OVERLAPPED at = {};
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return 0;
    const DWORD code = ::GetLastError();
    // 0 means success to the callers, so a refusal must not return it.
    return code == 0 ? ERROR_LOCK_VIOLATION : code;
}

bool busy(DWORD code) { return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING; }

std::string notCarried(const std::string& path) {
    return "the folder of " + utf8::printable(path) +
           " does not carry byte-range locks (a network share without them): two programs could write at once";
}

}  // namespace

LockOutcome FolderLock::acquire(const std::string& path, std::string& reason, std::chrono::milliseconds wait) {
    // An object holds at most one handle; an earlier lock is gone even if this attempt fails.
    release();
    HANDLE file = openLockFile(path);
    if (file == INVALID_HANDLE_VALUE) {
        reason = "cannot open the lock file " + utf8::printable(path) + ": " + files::windowsErrorText(::GetLastError());
        return LockOutcome::Failed;
    }
    // A lock of the file's first byte, held by this handle: a second handle
    // of the same file, in this program or another, is refused.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(wait.count());
    DWORD code = 0;
    for (;;) {
        code = tryLock(file);
        // The deadline is checked after a try, so a wait of 0 still makes one attempt.
        if (code == 0 || !busy(code) || ::GetTickCount64() >= deadline) break;
        ::Sleep(1);
    }
    if (code != 0) {
        ::CloseHandle(file);
        if (busy(code)) {
            reason = "another program is writing the data file (the lock file " + utf8::printable(path) + " is held)";
            return LockOutcome::HeldByOther;
        }
        if (code == ERROR_NOT_SUPPORTED || code == ERROR_INVALID_FUNCTION) {
            reason = notCarried(path);
            return LockOutcome::NotCarried;
        }
        reason = "cannot lock " + utf8::printable(path) + ": " + files::windowsErrorText(code);
        return LockOutcome::Failed;
    }
    // A second handle must be kept out; a share that lets it in keeps
    // nobody out.
    HANDLE second = openLockFile(path);
    if (second != INVALID_HANDLE_VALUE) {
        const DWORD refused = tryLock(second);
        ::CloseHandle(second);
        // 0 means that both handles got the lock, so it excludes nobody.
        if (refused == 0 || !busy(refused)) {
            ::CloseHandle(file);
            reason = notCarried(path);
            return LockOutcome::NotCarried;
        }
    }
    handle_ = reinterpret_cast<long long>(file);
    return LockOutcome::Held;
}

void FolderLock::release() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

LockOutcome probeFolderLock(const std::string& path, std::string& reason) {
    FolderLock lock;
    const LockOutcome outcome = lock.acquire(path, reason);
    // A lock held by another program shows that the folder can hold one.
    return outcome == LockOutcome::HeldByOther ? LockOutcome::Held : outcome;
}

}  // namespace zk::journal
