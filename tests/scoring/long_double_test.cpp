// Where the points are computed with the x87's long double (x86-64, also
// with MinGW on Windows, whose C run-time could set the floating-point unit
// to 53-bit precision), that type must be the 80-bit format and keep all 64
// bits. The software arithmetic needs neither.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "extended/extended.h"

namespace {

TEST(LongDouble, IsTheExtendedFormatWithA64BitMantissaWhereTheX87Computes) {
    if (zk::ExtendedIsSoftware) GTEST_SKIP() << "this build computes the points in software";
    EXPECT_EQ(std::numeric_limits<long double>::digits, 64);
    EXPECT_EQ(std::numeric_limits<long double>::max_exponent, 16384);
}

TEST(LongDouble, ArithmeticKeepsAll64BitsWhereTheX87Computes) {
    if (zk::ExtendedIsSoftware) GTEST_SKIP() << "this build computes the points in software";
    volatile long double one = 1.0L;
    volatile long double smallest = std::ldexp(1.0L, -63);
    EXPECT_NE(one + smallest, one) << "the floating-point unit rounds to fewer than 64 bits";
    // 1/3 to 64 bits differs from 1/3 to 53 bits.
    volatile long double three = 3.0L;
    const long double third = one / three;
    EXPECT_NE(third, static_cast<long double>(1.0 / 3.0));
}

}  // namespace
