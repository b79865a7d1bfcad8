// Points are computed in the x87 80-bit extended format on every system the
// program is built for, also with MinGW on Windows, whose C run-time could
// set the floating-point unit to 53-bit precision.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(LongDouble, IsTheExtendedFormatWithA64BitMantissa) {
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
    EXPECT_EQ(std::numeric_limits<long double>::max_exponent, 16384);
}

TEST(LongDouble, ArithmeticKeepsAll64Bits) {
    volatile long double one = 1.0L;
    volatile long double smallest = std::ldexp(1.0L, -63);
    EXPECT_NE(one + smallest, one) << "the floating-point unit rounds to fewer than 64 bits";
    // 1/3 to 64 bits differs from 1/3 to 53 bits.
    volatile long double three = 3.0L;
    const long double third = one / three;
    EXPECT_NE(third, static_cast<long double>(1.0 / 3.0));
}

}  // namespace
