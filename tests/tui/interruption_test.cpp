// The program's interruption handler as the backends run it: once per
// registration whatever way out calls it, the one registered last, none
// after its registration has ended.

#include "tui/interruption.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace zk {
namespace {

struct Recorder : InterruptionHandler {
    std::vector<int> codes;
    bool throws = false;
    void interrupted(int exitCode) override {
        codes.push_back(exitCode);
        if (throws) throw std::runtime_error("the disk is full");
    }
};

TEST(Interruption, TheRegisteredHandlerRunsOnceWithTheExitCode) {
    Recorder handler;
    {
        const InterruptionRegistration registration(handler);
        EXPECT_TRUE(interruptionHandlerRegistered());
        runInterruptionHandler(129);
        runInterruptionHandler(130);  // a second way out while the first ends the program
    }
    EXPECT_EQ(handler.codes, std::vector<int>{129});
    EXPECT_FALSE(interruptionHandlerRegistered());
    runInterruptionHandler(143);
    EXPECT_EQ(handler.codes, std::vector<int>{129});
}

TEST(Interruption, TheLastRegisteredStandsInUntilItEnds) {
    Recorder outer, inner;
    const InterruptionRegistration first(outer);
    {
        const InterruptionRegistration second(inner);
        runInterruptionHandler(130);
    }
    EXPECT_EQ(inner.codes, std::vector<int>{130});
    EXPECT_TRUE(outer.codes.empty());
}

TEST(Interruption, AHandlerThatThrowsDoesNotStopTheWayOut) {
    Recorder handler;
    handler.throws = true;
    const InterruptionRegistration registration(handler);
    EXPECT_NO_THROW(runInterruptionHandler(143));
    EXPECT_EQ(handler.codes, std::vector<int>{143});
}

}  // namespace
}  // namespace zk
