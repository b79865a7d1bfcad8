// The deadlines of a series of waits: a wait starting close to the previous
// deadline counts from it, so that 12 frames of 30 ms add up to 360 ms
// whatever the drawing between them costs.

#include "tui/backend/wait_deadline.h"

#include <gtest/gtest.h>

namespace {

using zk::backend::WaitDeadline;
using namespace std::chrono_literals;

const WaitDeadline::Clock::time_point T0 = WaitDeadline::Clock::time_point() + 1000s;

TEST(WaitDeadline, FirstWaitCountsFromNow) {
    WaitDeadline d;
    EXPECT_EQ(d.next(T0, 30), T0 + 30ms);
}

TEST(WaitDeadline, TwelveFramesAddUpExactly) {
    WaitDeadline d;
    auto deadline = d.next(T0, 30);
    for (int frame = 2; frame <= 12; ++frame) {
        // Drawing a frame costs under a millisecond; the sleep may end late.
        deadline = d.next(deadline + 700us, 30);
    }
    EXPECT_EQ(deadline, T0 + 360ms);
}

TEST(WaitDeadline, StartAfterAPauseCountsFromNow) {
    struct Case {
        std::chrono::microseconds lateBy;
        WaitDeadline::Clock::time_point expected;
    };
    const Case cases[] = {
        {0us, T0 + 30ms + 5ms},        // right at the deadline: chained
        {4999us, T0 + 30ms + 5ms},     // within the slack: chained
        {5000us, T0 + 30ms + 5ms},     // at the slack's edge: chained
        {5001us, T0 + 30ms + 5001us + 5ms},  // beyond it (a key read): from now
        {2000000us, T0 + 30ms + 2s + 5ms},
    };
    for (const auto& c : cases) {
        WaitDeadline d;
        auto first = d.next(T0, 30);
        EXPECT_EQ(d.next(first + c.lateBy, 5), c.expected) << c.lateBy.count();
    }
}

TEST(WaitDeadline, ZeroAndNegativeWaitsEndAtTheirStart) {
    WaitDeadline d;
    EXPECT_EQ(d.next(T0, 0), T0);
    EXPECT_EQ(d.next(T0 + 1ms, -5), T0);  // chained from T0, no time added
}

}  // namespace
