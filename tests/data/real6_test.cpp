// Real6: the stored form of the examples, exact widening, and narrowing with
// its rounding (halves away from zero), underflow to zero and clamping.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

#include "data/real6.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using Bytes = std::array<std::uint8_t, 6>;

struct NarrowCase {
    const char* what;
    long double value;
    Bytes bytes;
};

void PrintTo(const NarrowCase& c, std::ostream* os) { *os << c.what; }

// 2^-40 is half of the last place of 1.0; 2^-39 a whole last place.
const long double kHalfUlp = std::ldexp(1.0L, -40);
const long double kLargest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);

class Real6Narrowing : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(Real6Narrowing, StoresTheExpectedBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(zk::test::points(c.value).bytes(), c.bytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Real6Narrowing,
    ::testing::Values(
        NarrowCase{"1.0", 1.0L, {0x81, 0, 0, 0, 0, 0}},
        NarrowCase{"100.0", 100.0L, {0x87, 0, 0, 0, 0, 0x48}},
        NarrowCase{"zero", 0.0L, {0, 0, 0, 0, 0, 0}},
        NarrowCase{"negative zero has no sign", -0.0L, {0, 0, 0, 0, 0, 0}},
        NarrowCase{"-1.0", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        NarrowCase{"0.5", 0.5L, {0x80, 0, 0, 0, 0, 0}},
        NarrowCase{"66 = 1.03125 * 2^6", 66.0L, {0x87, 0, 0, 0, 0, 0x04}},
        NarrowCase{"34 = 1.0625 * 2^5", 34.0L, {0x86, 0, 0, 0, 0, 0x08}},
        NarrowCase{"-2.25 = -1.125 * 2^1", -2.25L, {0x82, 0, 0, 0, 0, 0x90}},
        NarrowCase{"0.1 rounds up in the last place", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        NarrowCase{"4/9 rounds down", 4.0L / 9.0L, {0x7F, 0x8E, 0xE3, 0x38, 0x8E, 0x63}}));

INSTANTIATE_TEST_SUITE_P(
    RoundingEdges, Real6Narrowing,
    ::testing::Values(
        NarrowCase{"exactly half a place rounds away from zero", 1.0L + kHalfUlp, {0x81, 1, 0, 0, 0, 0}},
        NarrowCase{"negative half rounds away from zero", -(1.0L + kHalfUlp), {0x81, 1, 0, 0, 0, 0x80}},
        NarrowCase{"just below half rounds down", 1.0L + kHalfUlp - std::ldexp(1.0L, -63), {0x81, 0, 0, 0, 0, 0}},
        NarrowCase{"just above half rounds up", 1.0L + kHalfUlp + std::ldexp(1.0L, -63), {0x81, 1, 0, 0, 0, 0}},
        NarrowCase{"2.5 places rounds to 3, not to the even 2", 1.0L + 5 * kHalfUlp, {0x81, 3, 0, 0, 0, 0}},
        NarrowCase{"1.5 places rounds to 2", 1.0L + 3 * kHalfUlp, {0x81, 2, 0, 0, 0, 0}},
        NarrowCase{"the carry moves into the exponent", 2.0L - kHalfUlp, {0x82, 0, 0, 0, 0, 0}},
        NarrowCase{"the top fraction bit is bit 6 of byte 5", 1.5L, {0x81, 0, 0, 0, 0, 0x40}},
        NarrowCase{"the lowest fraction bit is bit 0 of byte 1", 1.0L + 2 * kHalfUlp, {0x81, 1, 0, 0, 0, 0}},
        NarrowCase{"every fraction bit", 2.0L - 2 * kHalfUlp, {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}));

INSTANTIATE_TEST_SUITE_P(
    Range, Real6Narrowing,
    ::testing::Values(
        NarrowCase{"smallest: biased exponent 1", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
        NarrowCase{"biased exponent 0 gives zero", std::ldexp(1.0L, -129), {0, 0, 0, 0, 0, 0}},
        NarrowCase{"below the smallest gives zero", std::ldexp(1.5L, -129), {0, 0, 0, 0, 0, 0}},
        NarrowCase{"negative below the smallest gives zero", -std::ldexp(1.0L, -140), {0, 0, 0, 0, 0, 0}},
        NarrowCase{"far below gives zero", std::numeric_limits<long double>::denorm_min(), {0, 0, 0, 0, 0, 0}},
        NarrowCase{"largest finite", kLargest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        NarrowCase{"2^127 is too large: the largest", std::ldexp(1.0L, 127), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        NarrowCase{"rounding up past the largest: the largest", kLargest + std::ldexp(1.0L, 86),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        NarrowCase{"too large negative: the largest negative", -std::ldexp(1.0L, 300),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        NarrowCase{"infinity: the largest", std::numeric_limits<long double>::infinity(),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        NarrowCase{"minus infinity: the largest negative", -std::numeric_limits<long double>::infinity(),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        NarrowCase{"NaN: zero", std::numeric_limits<long double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}}));

struct WidenCase {
    Bytes bytes;
    long double value;
};

TEST(Real6Widening, GivesTheExactValue) {
    const WidenCase cases[] = {
        {{0x81, 0, 0, 0, 0, 0}, 1.0L},
        {{0x87, 0, 0, 0, 0, 0x48}, 100.0L},
        {{0x81, 0, 0, 0, 0, 0x80}, -1.0L},
        {{0x81, 1, 0, 0, 0, 0}, 1.0L + std::ldexp(1.0L, -39)},
        {{0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 2.0L - std::ldexp(1.0L, -39)},
        {{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}, 0x4CCCCCCCCDLL * std::ldexp(1.0L, -43) + 0.0625L},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -kLargest},
        {{0x01, 0, 0, 0, 0, 0}, std::ldexp(1.0L, -128)},
        // Exponent 0: zero whatever the other bytes hold.
        {{0, 0x12, 0x34, 0x56, 0x78, 0x9A}, 0.0L},
        {{0, 0, 0, 0, 0, 0x80}, 0.0L},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Real6::fromBytes(c.bytes.data()).value(), c.value)
            << "bytes " << int{c.bytes[0]} << " " << int{c.bytes[5]};
    }
}

TEST(Real6RoundTrip, EveryStoredValueNarrowsBackToItsBytes) {
    // A simple generator over many byte patterns with a nonzero exponent.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        Bytes b;
        for (int k = 0; k < 6; ++k) b[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(state >> (8 * k));
        if (b[0] == 0) b[0] = 1;
        Real6 stored = Real6::fromBytes(b.data());
        ASSERT_EQ(zk::test::points(stored.value()).bytes(), b) << "pattern " << i;
    }
}

TEST(Real6Encoding, WritesTheSixBytes) {
    std::array<std::uint8_t, 8> out{};
    out.fill(0xEE);
    zk::test::points(100.0L).encode(out.data() + 1);
    EXPECT_EQ(out, (std::array<std::uint8_t, 8>{0xEE, 0x87, 0, 0, 0, 0, 0x48, 0xEE}));
}

TEST(Real6Equality, ComparesValues) {
    const Bytes zeroWithGarbage{0, 1, 2, 3, 4, 5};
    EXPECT_EQ(Real6::fromBytes(zeroWithGarbage.data()), Real6{});
    EXPECT_EQ(zk::test::points(66.0L), zk::test::points(66.0L));
    EXPECT_FALSE(zk::test::points(66.0L) == zk::test::points(-66.0L));
}

}  // namespace
}  // namespace zk
