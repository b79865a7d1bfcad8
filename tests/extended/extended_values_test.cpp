// Both extended implementations on results worked out by hand: rounding to
// 64 bits with ties to even, carries into the exponent, exact results,
// denormals, infinities and NaN, whole numbers and their digits.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "extended/extended.h"

namespace zk {
namespace {

using namespace extended_layout;

template <typename T>
class ExtendedValues : public ::testing::Test {};

#if LDBL_MANT_DIG == 64
using Implementations = ::testing::Types<SoftExtended, HardExtended>;
#else
using Implementations = ::testing::Types<SoftExtended>;
#endif
TYPED_TEST_SUITE(ExtendedValues, Implementations);

// 2^exponent times the significand read as 1.xxx (top bit the integer bit).
template <typename T>
T value(std::uint64_t significand, int exponent, bool negative = false) {
    return T::fromBits(ExtendedBits{significand, static_cast<std::uint16_t>((negative ? SignBit : 0) | (exponent + Bias))});
}

template <typename T>
T power(int exponent) {
    return value<T>(IntegerBit, exponent);
}

ExtendedBits bitsOf(std::uint64_t significand, int exponent, bool negative = false) {
    return {significand, static_cast<std::uint16_t>((negative ? SignBit : 0) | (exponent + Bias))};
}

std::string hex(ExtendedBits b) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.signAndExponent, static_cast<unsigned long long>(b.significand));
    return text;
}

#define EXPECT_BITS(actual, expected) EXPECT_EQ(hex((actual).bits()), hex(expected))

TYPED_TEST(ExtendedValues, IntegersAreExact) {
    using T = TypeParam;
    EXPECT_BITS(T(std::int32_t{1}), bitsOf(IntegerBit, 0));
    EXPECT_BITS(T(std::int32_t{-3}), bitsOf(0xC000000000000000u, 1, true));
    EXPECT_BITS(T(std::uint16_t{65535}), bitsOf(0xFFFF000000000000u, 15));
    EXPECT_BITS(T(std::uint8_t{200}), bitsOf(0xC800000000000000u, 7));
    EXPECT_BITS(T(INT64_MIN), bitsOf(IntegerBit, 63, true));
    EXPECT_BITS(T(UINT64_MAX), bitsOf(0xFFFFFFFFFFFFFFFFu, 63));
    EXPECT_BITS(T(0), ExtendedBits{});
}

TYPED_TEST(ExtendedValues, DivisionRoundsToNearest) {
    using T = TypeParam;
    // 1/3 = 0.0101...: the bits after the 64th are 1010..., so it rounds up.
    EXPECT_BITS(T(1) / T(3), bitsOf(0xAAAAAAAAAAAAAAABu, -2));
    // 1/7 = 0.001001...: the bits after the 64th are 00100..., so it rounds down.
    EXPECT_BITS(T(1) / T(7), bitsOf(0x9249249249249249u, -3));
    EXPECT_BITS(T(10) / T(4), bitsOf(0xA000000000000000u, 1));
    EXPECT_BITS(T(-7) / T(7), bitsOf(IntegerBit, 0, true));
    // 3600 / 7 = 514.285714...
    EXPECT_BITS(T(3600) / T(7), bitsOf(0x8092492492492492u, 9));
}

TYPED_TEST(ExtendedValues, TiesGoToTheEvenSignificand) {
    using T = TypeParam;
    const T one(1);
    // 2^-64 is half of the last place of 1.
    EXPECT_BITS(one + power<T>(-64), bitsOf(IntegerBit, 0));
    EXPECT_BITS(one + power<T>(-63) + power<T>(-64), bitsOf(IntegerBit | 2, 0));
    // Just above the tie rounds up.
    EXPECT_BITS(one + (power<T>(-64) + power<T>(-100)), bitsOf(IntegerBit | 1, 0));
    // 2^64 - 1 + 1/2 is a tie between an odd significand and 2^64.
    EXPECT_BITS(T(UINT64_MAX) + power<T>(-1), bitsOf(IntegerBit, 64));
    EXPECT_BITS(T(UINT64_MAX - 1) + power<T>(-1), bitsOf(0xFFFFFFFFFFFFFFFEu, 63));
}

TYPED_TEST(ExtendedValues, CarriesAndCancellation) {
    using T = TypeParam;
    EXPECT_BITS(T(UINT64_MAX) + T(1), bitsOf(IntegerBit, 64));
    EXPECT_BITS(T(1) - power<T>(-64), bitsOf(0xFFFFFFFFFFFFFFFFu, -1));
    // (1 + 2^-63)^2 = 1 + 2^-62 + 2^-126: rounds to 1 + 2^-62.
    const T above = value<T>(IntegerBit | 1, 0);
    EXPECT_BITS(above * above, bitsOf(IntegerBit | 2, 0));
    EXPECT_BITS(above - T(1), bitsOf(IntegerBit, -63));
    EXPECT_BITS(T(5) - T(5), ExtendedBits{});
    EXPECT_BITS((-T(0)) + (-T(0)), bitsOf(0, -Bias, true));
}

TYPED_TEST(ExtendedValues, OverflowDivisionByZeroAndNaN) {
    using T = TypeParam;
    const T largest = value<T>(0xFFFFFFFFFFFFFFFFu, InfiniteField - 1 - Bias);
    EXPECT_BITS(largest * T(2), bitsOf(IntegerBit, InfiniteField - Bias));
    EXPECT_BITS(T(1) / T(0), bitsOf(IntegerBit, InfiniteField - Bias));
    EXPECT_BITS(T(-1) / T(0), bitsOf(IntegerBit, InfiniteField - Bias, true));
    const ExtendedBits indefinite = bitsOf(0xC000000000000000u, InfiniteField - Bias, true);
    EXPECT_BITS(T(0) / T(0), indefinite);
    EXPECT_BITS(T::infinity() - T::infinity(), indefinite);
    EXPECT_BITS(T::infinity() * T(0), indefinite);
    EXPECT_TRUE((T(0) / T(0)).isNaN());
    EXPECT_FALSE(T(0) / T(0) == T(0) / T(0));
    EXPECT_FALSE(T(0) / T(0) < T(1));
    EXPECT_FALSE(T(0) / T(0) >= T(1));
}

TYPED_TEST(ExtendedValues, Denormals) {
    using T = TypeParam;
    const T smallestNormal = power<T>(1 - Bias);
    EXPECT_BITS(smallestNormal / T(2), (ExtendedBits{0x4000000000000000u, 0}));
    EXPECT_BITS(smallestNormal / T(2) * T(2), bitsOf(IntegerBit, 1 - Bias));
    // Half the smallest denormal is a tie with zero: even, so zero.
    const T smallest = T::fromBits(ExtendedBits{1, 0});
    EXPECT_BITS(smallest * power<T>(-1), ExtendedBits{});
    EXPECT_BITS(smallest * T(3) / T(4), (ExtendedBits{1, 0}));
    EXPECT_BITS(smallest * T(3) / T(2), (ExtendedBits{2, 0}));
}

TYPED_TEST(ExtendedValues, Comparisons) {
    using T = TypeParam;
    EXPECT_TRUE(T(0) == -T(0));
    EXPECT_TRUE(T(-2) < T(-1));
    EXPECT_TRUE(T(1) < T(1) + power<T>(-63));
    EXPECT_TRUE(-T::infinity() < T(INT64_MIN));
    EXPECT_TRUE(T(3) / T(2) == T::fromDouble(1.5));
    EXPECT_TRUE(T(3) > T(2) && T(2) >= T(2) && T(2) <= T(2) && T(2) != T(3));
}

TYPED_TEST(ExtendedValues, WholeNumbers) {
    using T = TypeParam;
    const T x = T(-7) / T(2);  // -3.5
    EXPECT_BITS(x.trunc(), bitsOf(0xC000000000000000u, 1, true));
    EXPECT_BITS(x.floor(), bitsOf(IntegerBit, 2, true));
    EXPECT_BITS(x.roundHalfAwayFromZero(), bitsOf(IntegerBit, 2, true));
    EXPECT_BITS((T(5) / T(2)).roundHalfAwayFromZero(), bitsOf(0xC000000000000000u, 1));
    EXPECT_BITS((T(9) / T(4)).roundHalfAwayFromZero(), bitsOf(IntegerBit, 1));
    EXPECT_BITS((T(1) / T(3)).roundHalfAwayFromZero(), ExtendedBits{});
    // The largest value below 0.5 (adding 0.5 first would round it to 1).
    EXPECT_BITS(value<T>(0xFFFFFFFFFFFFFFFFu, -2).roundHalfAwayFromZero(), ExtendedBits{});
    EXPECT_BITS((T(-1) / T(3)).trunc(), bitsOf(0, -Bias, true));
    EXPECT_BITS((T(-1) / T(3)).floor(), bitsOf(IntegerBit, 0, true));
    // 2^62 + 1.5 has its last bit at 2^-1: 2^62 + 2 is significand 2^63 + 4.
    EXPECT_BITS((power<T>(62) + T(3) / T(2)).roundHalfAwayFromZero(), bitsOf(IntegerBit | 4, 62));
    EXPECT_BITS(value<T>(0xFFFFFFFFFFFFFFFFu, 62).roundHalfAwayFromZero(), bitsOf(IntegerBit, 63));
    EXPECT_EQ((T(-7) / T(2)).toInt64(), -3);
    EXPECT_EQ(T(INT64_MAX).toInt64(), INT64_MAX);
    EXPECT_EQ(T(UINT64_MAX).toInt64(), INT64_MIN);
    EXPECT_EQ(T(INT64_MIN).toInt64(), INT64_MIN);
    EXPECT_EQ((T(0) / T(0)).toInt64(), INT64_MIN);
    EXPECT_EQ(value<T>(0xFFFFFFFFFFFFFFFEu, 62).toInt64(), INT64_MAX);
}

TYPED_TEST(ExtendedValues, IntegerDigits) {
    using T = TypeParam;
    EXPECT_EQ(power<T>(100).integerDigits(), "1267650600228229401496703205376");
    EXPECT_EQ(T(UINT64_MAX).integerDigits(), "18446744073709551615");
    EXPECT_EQ((T(-1000001) / T(10)).integerDigits(), "100000");
    EXPECT_EQ((T(1) / T(3)).integerDigits(), "0");
    EXPECT_EQ(T::infinity().integerDigits(), "inf");
}

TEST(ExtendedImplementation, IsTheSoftwareOneWhenAskedForOrWithoutTheX87Type) {
#if defined(ZERKAM15_SOFTWARE_EXTENDED) || LDBL_MANT_DIG != 64
    EXPECT_TRUE((std::is_same_v<Extended, SoftExtended>));
    EXPECT_EQ(ExtendedImplementation, "software extended arithmetic");
#else
    EXPECT_TRUE((std::is_same_v<Extended, HardExtended>));
    EXPECT_EQ(ExtendedImplementation, "x87 extended arithmetic");
#endif
}

}  // namespace
}  // namespace zk
