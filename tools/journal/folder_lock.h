#pragma once
// One writer of a folder's data file at a time: an exclusive lock on a lock
// file beside it ("15korvex.lck"), held for as long as the object lives
// (flock on POSIX, LockFileEx on Windows). The lock file itself stays in
// the folder: removing it would let a program that opened it just before
// lock a file no longer in the folder while a third makes a new one. The
// viewer and the report take no lock.

#include <string>

namespace zk::journal {

inline constexpr const char* LockFileName = "15korvex.lck";

enum class LockOutcome {
    Held,         // this object holds the lock
    HeldByOther,  // another program (or another lock in this one) holds it
    Failed,       // the lock file cannot be made or opened (a read-only folder, no access)
};

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on path without waiting; reason says why not (the
    // path made printable and the system's text).
    LockOutcome acquire(const std::string& path, std::string& reason);
    bool held() const { return handle_ != -1; }
    void release();

private:
    long long handle_ = -1;
};

}  // namespace zk::journal
