#include "report/watch_loop.h"

#include <algorithm>

#include "text/messages.h"

namespace zk::report {
namespace {

constexpr const char* kProgram = "zerkam15-report: ";

// Waits until no change has come for the quiet period, or until the longest
// wait since the change at changedAt is over, or until a save has ended;
// false when a stop was asked for meanwhile.
bool waitUntilQuiet(const WatchLoop& loop, std::chrono::steady_clock::time_point changedAt) {
    const auto latest = changedAt + loop.longestWait;
    auto quietFrom = std::min(loop.clock.now() + loop.quietPeriod, latest);
    for (;;) {
        const auto now = loop.clock.now();
        if (now >= quietFrom) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(quietFrom - now);
        switch (loop.changes.waitForChange(left)) {
            case ChangeWait::Stopped:
                return false;
            case ChangeWait::Saved:
                return true;
            case ChangeWait::Changed:
                quietFrom = std::min(loop.clock.now() + loop.quietPeriod, latest);
                break;
            case ChangeWait::Quiet:
                break;
        }
    }
}

}  // namespace

std::string writtenLine(const std::string& timeOfDay, const std::string& output) {
    return kProgram + fillIn(tr("{0}: wrote {1}"), {timeOfDay, output}) + "\n";
}

void watchForChanges(const WatchLoop& loop) {
    bool lastFailed = false;
    std::string lastProblem;
    std::chrono::milliseconds retry{0};
    for (;;) {
        // After a failure the next attempt comes with the retry, or sooner
        // with a change.
        const ChangeWait wait = loop.changes.waitForChange(lastFailed ? std::optional(retry) : std::nullopt);
        if (wait == ChangeWait::Stopped) return;
        if (wait == ChangeWait::Changed && !waitUntilQuiet(loop, loop.clock.now())) return;
        const Regeneration attempt = loop.regenerate();
        const std::string time = loop.clock.timeOfDay();
        if (!attempt.written) {
            if (!lastFailed || attempt.problem != lastProblem) {
                loop.tell(kProgram + fillIn(tr("{0}: {1}; the last good output stays"), {time, attempt.problem}) +
                          "\n");
            }
            retry = lastFailed ? std::min(retry * 2, loop.longestRetry) : loop.firstRetry;
            lastProblem = attempt.problem;
        } else {
            if (!loop.quiet) loop.tell(writtenLine(time, loop.output));
            if (lastFailed) loop.tell(kProgram + fillIn(tr("{0}: the output is current again"), {time}) + "\n");
        }
        lastFailed = !attempt.written;
    }
}

}  // namespace zk::report
