#pragma once
// A file's or folder's permission bits changed for a scope and put back at
// its end, on every way out: an assertion that ends the test early leaves
// no folder closed to writing behind (which the temporary folder's own
// clean-up could not remove).

#include <string>

#include <sys/stat.h>

namespace zk::test {

class ModeForScope {
public:
    ModeForScope(std::string path, mode_t mode) : path_(std::move(path)) {
        struct stat before {};
        if (::stat(path_.c_str(), &before) != 0) return;
        old_ = before.st_mode & 07777;
        changed_ = ::chmod(path_.c_str(), mode) == 0;
    }
    ~ModeForScope() {
        if (changed_) ::chmod(path_.c_str(), old_);
    }
    ModeForScope(const ModeForScope&) = delete;
    ModeForScope& operator=(const ModeForScope&) = delete;

    // The mode was set.
    bool ok() const { return changed_; }

private:
    std::string path_;
    mode_t old_ = 0;
    bool changed_ = false;
};

}  // namespace zk::test
