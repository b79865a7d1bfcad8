#include "report/watch_loop.h"

namespace zk::report {
namespace {

constexpr const char* kProgram = "zerkam15-report: ";

// Waits until no change has come for the quiet period; false when a stop
// was asked for meanwhile.
bool waitUntilQuiet(const WatchLoop& loop) {
    auto quietFrom = loop.clock.now() + loop.quiet;
    for (;;) {
        const auto now = loop.clock.now();
        if (now >= quietFrom) return true;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(quietFrom - now);
        switch (loop.changes.waitForChange(left)) {
            case ChangeWait::Stopped:
                return false;
            case ChangeWait::Changed:
                quietFrom = loop.clock.now() + loop.quiet;
                break;
            case ChangeWait::Quiet:
                break;
        }
    }
}

}  // namespace

void watchForChanges(const WatchLoop& loop) {
    bool lastFailed = false;
    for (;;) {
        if (loop.changes.waitForChange(std::nullopt) == ChangeWait::Stopped) return;
        if (!waitUntilQuiet(loop)) return;
        const Regeneration attempt = loop.regenerate();
        if (!attempt.written) {
            loop.tell(kProgram + loop.clock.timeOfDay() + ": " + attempt.problem + "; the last good output stays\n");
        } else if (lastFailed) {
            loop.tell(kProgram + loop.clock.timeOfDay() + ": the output is current again\n");
        }
        lastFailed = !attempt.written;
    }
}

}  // namespace zk::report
