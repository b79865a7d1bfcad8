// The exit codes after the Windows console's control events.

#include "tui/wincon/control_events.h"

#include <gtest/gtest.h>

namespace {

using zk::wincon::exitCodeOfControlEvent;

TEST(WinconControlEvents, ExitCodesAreThoseOfTheLinuxSignalsOfTheSameMeaning) {
    struct Case {
        const char* name;
        std::uint32_t controlEvent;
        int exitCode;
    };
    const Case cases[] = {
        {"Ctrl-C", 0, 130},   // as the Ctrl-C key, 128 + SIGINT
        {"Ctrl-Break", 1, 130},
        {"window closed", 2, 129},  // 128 + SIGHUP
        {"logoff", 5, 143},          // 128 + SIGTERM
        {"shutdown", 6, 143},
    };
    for (const auto& c : cases) EXPECT_EQ(exitCodeOfControlEvent(c.controlEvent), c.exitCode) << c.name;
}

}  // namespace
