#include "report/file_change.h"

#include <algorithm>
#include <thread>

#include "report/stop_request.h"

namespace zk::report {

PollingChangeSource::PollingChangeSource(std::string path, std::chrono::milliseconds interval)
    : path_(std::move(path)), interval_(interval), last_(fileState(path_)) {}

ChangeWait PollingChangeSource::waitForChange(std::optional<std::chrono::milliseconds> limit) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (;;) {
        if (stopRequested()) return ChangeWait::Stopped;
        const FileState now = fileState(path_);
        if (now != last_) {
            last_ = now;
            return ChangeWait::Changed;
        }
        const auto waited = Clock::now() - start;
        if (limit && waited >= *limit) return ChangeWait::Quiet;
        auto pause = std::chrono::duration_cast<Clock::duration>(interval_);
        if (limit) pause = std::min(pause, std::chrono::duration_cast<Clock::duration>(*limit) - waited);
        std::this_thread::sleep_for(pause);
    }
}

}  // namespace zk::report
