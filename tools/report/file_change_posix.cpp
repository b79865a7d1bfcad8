// Changes of the data file on POSIX: inotify on its folder, filtered by the
// file's name (and, for a symbolic link, on the folder of each target on the
// way to the file); polling where inotify cannot be had.

#include "report/file_change.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "report/stop_request.h"

namespace zk::report {

FileState fileState(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    FileState state;
    state.exists = true;
    state.size = static_cast<std::uint64_t>(info.st_size);
    state.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.statusChanged = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    state.volume = static_cast<std::uint64_t>(info.st_dev);
    state.identity = static_cast<std::uint64_t>(info.st_ino);
    return state;
}

namespace {

// Every way the file under the name can change: written, closed, its mode
// changed, made, removed, renamed away or renamed into place.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                                      IN_MOVED_FROM | IN_MOVED_TO;
// Of those, the ends of a save: a whole file renamed into place, or the
// file closed by a writer.
constexpr std::uint32_t kSaveEnded = IN_CLOSE_WRITE | IN_MOVED_TO;
// The folder itself removed or renamed: the watch no longer follows the
// path.
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// A name inotify reports changes of: a watched folder and a name in it.
struct WatchedName {
    int watch;
    std::string name;
};

// Watches the folder of every name on the way from path to its file: the
// name itself and, where it is a symbolic link, each target in turn, so
// that an edit of the file a link points to is seen as well as a new link.
// False when not even the folder of path can be watched.
bool watchTheWay(int fd, const std::string& path, std::vector<WatchedName>& watched) {
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const std::size_t slash = current.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : current.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? current : current.substr(slash + 1);
        const int watch = ::inotify_add_watch(fd, folder.c_str(), kFileEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (watch < 0) return hop > 0;  // a link into a folder that is not there: its own folder is watched
        const bool known = std::any_of(watched.begin(), watched.end(), [&](const WatchedName& w) {
            return w.watch == watch && w.name == name;
        });
        if (!known) watched.push_back({watch, name});
        std::string target(4096, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0) return true;
        target.resize(static_cast<std::size_t>(length));
        current = target[0] == '/' ? target : current.substr(0, slash == std::string::npos ? 0 : slash + 1) + target;
    }
    return true;
}

class InotifyChangeSource : public ChangeSource {
public:
    InotifyChangeSource(int descriptor, std::string path, std::vector<WatchedName> watched)
        : fd_(descriptor), path_(std::move(path)), watched_(std::move(watched)) {}
    ~InotifyChangeSource() override { ::close(fd_); }
    InotifyChangeSource(const InotifyChangeSource&) = delete;
    InotifyChangeSource& operator=(const InotifyChangeSource&) = delete;

    ChangeWait waitForChange(std::optional<std::chrono::milliseconds> limit) override {
        if (polling_) return polling_->waitForChange(limit);
        using Clock = std::chrono::steady_clock;
        const auto deadline = limit ? Clock::now() + *limit : Clock::time_point::max();
        for (;;) {
            if (stopRequested()) return ChangeWait::Stopped;
            int timeout = -1;
            if (limit) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0) return ChangeWait::Quiet;
                timeout = static_cast<int>(left.count());
            }
            pollfd watched[2] = {{fd_, POLLIN, 0}, {stopRequestDescriptor(), POLLIN, 0}};
            const int ready = ::poll(watched, 2, timeout);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return pollFromNowOn();
            if (stopRequested() || (watched[1].revents & POLLIN) != 0) return ChangeWait::Stopped;
            if (ready == 0) continue;  // the deadline is checked above
            const Seen seen = readEvents();
            switch (seen) {
                case Seen::Nothing:
                    break;
                case Seen::Change:
                case Seen::Save:
                    // A link may point elsewhere now.
                    watchTheWay(fd_, path_, watched_);
                    return seen == Seen::Save ? ChangeWait::Saved : ChangeWait::Changed;
                case Seen::FolderGone:
                    return pollFromNowOn();
            }
        }
    }

private:
    enum class Seen { Nothing, Change, Save, FolderGone };

    bool ours(const inotify_event& event) const {
        if (event.len == 0) return false;
        return std::any_of(watched_.begin(), watched_.end(), [&](const WatchedName& w) {
            return w.watch == event.wd && std::strcmp(event.name, w.name.c_str()) == 0;
        });
    }

    // What the events queued so far come to: the last change of the file
    // decides whether its save has ended (a write after a close has not).
    Seen readEvents() {
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + 256)];
        Seen seen = Seen::Nothing;
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return seen;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & kFolderGone) != 0) return Seen::FolderGone;
                // A lost queue may have held a change of the file.
                if (ours(*event)) {
                    seen = (event->mask & kSaveEnded) != 0 ? Seen::Save : Seen::Change;
                } else if ((event->mask & IN_Q_OVERFLOW) != 0) {
                    seen = Seen::Change;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    // Something happened to a folder; the file is looked at from now on.
    ChangeWait pollFromNowOn() {
        polling_ = std::make_unique<PollingChangeSource>(path_);
        return ChangeWait::Changed;
    }

    int fd_;
    std::string path_;
    std::vector<WatchedName> watched_;
    std::unique_ptr<PollingChangeSource> polling_;
};

}  // namespace

std::unique_ptr<ChangeSource> watchFileChanges(const std::string& path) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return std::make_unique<PollingChangeSource>(path);
    std::vector<WatchedName> watched;
    if (!watchTheWay(fd, path, watched)) {
        ::close(fd);
        return std::make_unique<PollingChangeSource>(path);
    }
    return std::make_unique<InotifyChangeSource>(fd, path, std::move(watched));
}

}  // namespace zk::report
