#pragma once
// Where the watching learns that the data file may have changed: inotify on
// Linux, a look at the file's state every so often where the system gives
// no such notices (Windows, also under wine).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "report/watch_loop.h"

namespace zk::report {

// The file as the system describes it (not its bytes): what polling
// compares.
struct FileState {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;       // the last write, in the system's finest unit
    std::int64_t statusChanged = 0;  // POSIX ctime; 0 on Windows
    std::uint64_t volume = 0;        // with identity: which file holds the name,
    std::uint64_t identity = 0;      // so that a replacement is seen
    bool operator==(const FileState&) const = default;
};

// Differs between the systems.
FileState fileState(const std::string& path);

inline constexpr std::chrono::milliseconds PollInterval{100};

class PollingChangeSource : public ChangeSource {
public:
    explicit PollingChangeSource(std::string path, std::chrono::milliseconds interval = PollInterval);
    ChangeWait waitForChange(std::optional<std::chrono::milliseconds> limit) override;

private:
    std::string path_;
    std::chrono::milliseconds interval_;
    FileState last_;
};

// Changes of the file at path (the data directory joined to the file name).
// On Linux its folder is watched, so that a file replaced by a rename, or
// removed and made again, is followed; where path is a symbolic link, the
// folder of each target on the way to the file is watched too, so that an
// edit of the file the link points to is seen. Where inotify cannot be had,
// and once a watched folder itself goes, the file is polled (its state
// through the links).
std::unique_ptr<ChangeSource> watchFileChanges(const std::string& path);

}  // namespace zk::report
