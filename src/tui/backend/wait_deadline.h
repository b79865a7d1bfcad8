#pragma once
// The deadlines of a series of waits. Sleeping until an absolute deadline
// keeps an animation exact (12 frames of 30 ms take 360 ms, not 365): a wait
// that starts within a few milliseconds of the last deadline counts from
// that deadline, so the time spent drawing between the waits is absorbed;
// a wait after a pause (a key read, say) counts from now.

#include <chrono>
#include <optional>

namespace zk::backend {

class WaitDeadline {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds ChainSlack{5};

    // The deadline of a wait of the given length that starts at now.
    Clock::time_point next(Clock::time_point now, int milliseconds);

private:
    std::optional<Clock::time_point> last_;
};

}  // namespace zk::backend
