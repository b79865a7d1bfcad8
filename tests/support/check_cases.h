#pragma once
// The texts the time and number checks accept and refuse: one table for the
// checks themselves and for the screens' beeping calls.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "values/value_check.h"

namespace zk::test {

inline constexpr std::array acceptedTimes{"00:00:00", "48:00:00", "24:00:00", "23:59:59",    "47:59:59",
                                          "12:30:5",  " 9:05:00", "+1:00:00", "$A:00:00", "12:30:00xyz"};
inline constexpr std::array refusedTimes{"48:00:01", "12:60:00", "12:00:60", "49:00:00", "-1:00:00",
                                         "12.30.00", "12:30",    "1:30:00",  "",         "12:30:",
                                         "ab:00:00", "12:3 :00", "7 :00:00", "12:-1:00", "12:00:-1"};

inline constexpr std::array acceptedNumbers{"0", "5000", " 17 ", "+7", "$10", "  4999"};
inline constexpr std::array refusedNumbers{"5001", "-1", "12a", "", "   ", "7 x", "65536", "-65535", "$", "1.5", "+"};

// Every text of the table gives the expected outcome.
template <std::size_t N>
void expectEveryCheck(ValueCheck (*check)(std::string_view), const std::array<const char*, N>& texts,
                      const ValueCheck& expected) {
    for (const char* text : texts) {
        const ValueCheck got = check(text);
        EXPECT_EQ(got.valid, expected.valid) << '"' << text << '"';
        EXPECT_EQ(got.beeps, expected.beeps) << '"' << text << '"';
    }
}

}  // namespace zk::test
