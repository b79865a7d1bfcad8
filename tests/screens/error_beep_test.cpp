// The error beep and the checks as the screens run them: a refused value is
// heard, an accepted one is not.

#include <gtest/gtest.h>

#include <string_view>

#include "screens/beep_expectations.h"
#include "screens/error_beep.h"
#include "tui/headless_console.h"
#include "support/check_cases.h"

namespace zk {
namespace {

TEST(ErrorBeep, SoundsThreeTonesOfThreeHundredMilliseconds) {
    HeadlessConsole console;
    // The clock starts at 50 instead of 0, so the comparison also covers where the tones begin;
    // clearing leaves only the beep's own events.
    console.wait(50);
    console.clearEvents();
    errorBeep(console);
    EXPECT_EQ(console.events(), test::errorBeepEvents(50));
    // 50 + 3 × 300 = 950: the beep itself moves the console's clock through all three tones.
    EXPECT_EQ(console.now(), 950);
}

using BeepingCheck = bool (*)(Console&, std::string_view);

// N is deduced from the array, so lists of different lengths share this helper.
template <std::size_t N>
void expectSilentAcceptance(BeepingCheck check, const std::array<const char*, N>& texts) {
    for (const char* text : texts) {
        HeadlessConsole console;
        // The quotes in the message make an empty or blank text visible.
        EXPECT_TRUE(check(console, text)) << '"' << text << '"';
        EXPECT_TRUE(console.events().empty()) << '"' << text << '"';
    }
}

template <std::size_t N>
void expectRefusalWithTheBeep(BeepingCheck check, const std::array<const char*, N>& texts) {
    for (const char* text : texts) {
        // A new console for each text restarts the clock: on a shared one, a second beep would
        // begin at 900 and not match errorBeepEvents(0).
        HeadlessConsole console;
        EXPECT_FALSE(check(console, text)) << '"' << text << '"';
        EXPECT_EQ(console.events(), test::errorBeepEvents(0)) << '"' << text << '"';
    }
}

TEST(IsValidTime, AcceptsZeroToFortyEightHoursSilently) { expectSilentAcceptance(isValidTime, test::acceptedTimes); }

TEST(IsValidTime, RefusesWithTheErrorBeep) { expectRefusalWithTheBeep(isValidTime, test::refusedTimes); }

TEST(IsValidNumber, AcceptsZeroToFiveThousandSilently) {
    expectSilentAcceptance(isValidNumber, test::acceptedNumbers);
}

TEST(IsValidNumber, RefusesWithTheErrorBeep) { expectRefusalWithTheBeep(isValidNumber, test::refusedNumbers); }

}  // namespace
}  // namespace zk
