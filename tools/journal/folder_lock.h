#pragma once
// One writer of a folder's data file at a time: an exclusive byte-range
// lock on the first byte of a lock file beside it ("15korvex.lck"), held
// for one save (read, merge, write, journal) and given back at once, so
// that every program on the folder may save and none waits for more than
// one save of another. The lock is the kind a network share carries to the
// other computers: an open-file-description lock (fcntl F_OFD_SETLK) on
// Linux, LockFileEx on Windows. A share that does not carry locks is found
// when the lock is taken (a second opening of the lock file in this
// program must be refused while the first holds it) and the lock is then
// not trusted: NotCarried.
//
// The lock file itself stays in the folder: removing it would let a
// program that opened it just before lock a file no longer in the folder
// while a third makes a new one. The viewer and the report take no lock.

#include <chrono>
#include <string>

namespace zk::journal {

inline constexpr const char* LockFileName = "15korvex.lck";

// How long a save waits for another program's save before it gives up.
inline constexpr std::chrono::milliseconds LockPatience{10000};

enum class LockOutcome {
    Held,         // this object holds the lock
    HeldByOther,  // another program (or another lock in this one) held it for longer than the wait
    Failed,       // the lock file cannot be made or opened (a read-only folder, no access)
    NotCarried,   // the folder takes no byte-range locks, or takes them without keeping a second
                  // opening out (a network share that does not carry them): never trusted
};

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on path, waiting up to wait for another holder to give
    // it back; reason says why not (the path made printable and the
    // system's text).
    LockOutcome acquire(const std::string& path, std::string& reason,
                        std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    bool held() const { return handle_ != -1; }
    void release();

private:
    long long handle_ = -1;
};

// Whether path's folder can hold the lock at all: the lock file opened for
// writing (made when missing) and the lock taken and given back at once.
// Held when it can (or another program holds it now), Failed or NotCarried
// with the reason when not.
LockOutcome probeFolderLock(const std::string& path, std::string& reason);

}  // namespace zk::journal
