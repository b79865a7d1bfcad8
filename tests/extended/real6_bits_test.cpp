// The Real6 layout on the extended value's bits against Real6 worked out
// with long double arithmetic (frexp, round, ldexp), on drawn values and
// bytes: the same bytes when narrowing, the same value when widening. The
// long double holds every extended value exactly where it is the x87 type
// or a quad, so the reference runs on x86-64 and on aarch64 alike.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>

#include "data/real6.h"
#include "extended/extended.h"
#include "operand_patterns.h"

#if LDBL_MANT_DIG >= 64

namespace zk {
namespace {

constexpr std::uint64_t kLargest = 0xFF | ((std::uint64_t{1} << 39) - 1) << 8;

// The narrowing worked out on the value: 40 significant bits, halves away
// from zero (std::round), the exponent biased by 129.
std::uint64_t referenceNarrowing(long double v) {
    if (std::isnan(v) || v == 0.0L) return 0;
    const std::uint64_t sign = std::signbit(v) ? std::uint64_t{1} << 47 : 0;
    if (std::isinf(v)) return kLargest | sign;
    int e = 0;
    const long double m = std::frexp(std::fabs(v), &e);  // |v| = m * 2^e, m in [0.5, 1)
    long double s = std::round(std::ldexp(m, 40));
    if (s == std::ldexp(1.0L, 40)) {
        s = std::ldexp(1.0L, 39);
        ++e;
    }
    const int exponent = e + 128;
    if (exponent <= 0) return 0;
    if (exponent > 255) return kLargest | sign;
    const auto fraction = static_cast<std::uint64_t>(s) - (std::uint64_t{1} << 39);
    return static_cast<std::uint64_t>(exponent) | fraction << 8 | sign;
}

long double referenceWidening(std::uint64_t bits) {
    const int exponent = static_cast<int>(bits & 0xFF);
    if (exponent == 0) return 0.0L;
    const std::uint64_t fraction = (bits >> 8) & ((std::uint64_t{1} << 39) - 1);
    const long double magnitude =
        std::ldexp(static_cast<long double>((std::uint64_t{1} << 39) | fraction), exponent - 129 - 39);
    return (bits >> 47) & 1 ? -magnitude : magnitude;
}

// An unnormal (integer bit clear above exponent 0) is no number to the
// x87; it narrows to zero.
bool isUnnormal(const ExtendedBits& b) {
    return extended_layout::field(b) != 0 && (b.significand & extended_layout::IntegerBit) == 0;
}

template <typename T>
void expectSameNarrowing(const ExtendedBits& b) {
    if (isUnnormal(b)) {
        ASSERT_EQ(T::fromBits(b).toReal6Bits(), 0u) << test::hexOf(b);
        return;
    }
    const long double v = SoftExtended::fromBits(b).toLongDouble();
    ASSERT_EQ(T::fromBits(b).toReal6Bits(), referenceNarrowing(v)) << test::hexOf(b);
}

TEST(Real6Bits, NarrowingGivesTheRoundedValue) {
    std::mt19937_64 random(6);
    for (const test::OperandPattern& pattern : test::operandPatterns()) {
        for (int i = 0; i < 20000; ++i) {
            const test::OperandPair p = pattern.draw(random);
            expectSameNarrowing<SoftExtended>(p.a);
#if LDBL_MANT_DIG == 64
            expectSameNarrowing<HardExtended>(p.a);
#endif
            // Values with the 25th significand bit and below set as a tie
            // (halves away from zero) and just under one.
            const ExtendedBits tie{(p.b.significand & ~std::uint64_t{0xFFFFFF}) | 0x800000, p.b.signAndExponent};
            const ExtendedBits under{(p.b.significand & ~std::uint64_t{0xFFFFFF}) | 0x7FFFFF, p.b.signAndExponent};
            expectSameNarrowing<SoftExtended>(tie);
            expectSameNarrowing<SoftExtended>(under);
#if LDBL_MANT_DIG == 64
            // The x87 narrows through the nearest double, which puts both
            // on the halfway point.
            expectSameNarrowing<HardExtended>(tie);
            expectSameNarrowing<HardExtended>(under);
#endif
        }
    }
}

TEST(Real6Bits, NarrowingAtTheEdgesOfTheFormat) {
    using namespace extended_layout;
    const std::uint64_t allOnes = ~std::uint64_t{0};
    // Biased Real6 exponents 0, 1, 255 and 256 and the fraction carry.
    for (int exponent : {-130, -129, -128, -127, 126, 127, 128, 16000, -16000}) {
        for (std::uint64_t s : {IntegerBit, allOnes, allOnes << 23, allOnes << 24, allOnes << 25}) {
            for (std::uint16_t sign : {std::uint16_t{0}, SignBit}) {
                const ExtendedBits b{s, static_cast<std::uint16_t>(sign | (exponent + Bias))};
                expectSameNarrowing<SoftExtended>(b);
#if LDBL_MANT_DIG == 64
                expectSameNarrowing<HardExtended>(b);
#endif
            }
        }
    }
}

TEST(Real6Bits, NarrowingOfZerosInfinitiesNaNAndDenormals) {
    using namespace extended_layout;
    for (std::uint16_t sign : {std::uint16_t{0}, SignBit}) {
        for (const ExtendedBits& b : {ExtendedBits{0, 0}, ExtendedBits{IntegerBit, InfiniteField},
                                      ExtendedBits{0xC000000000000000u, InfiniteField}, ExtendedBits{1, 0},
                                      ExtendedBits{IntegerBit - 1, 0}}) {
            const ExtendedBits withSign{b.significand, static_cast<std::uint16_t>(b.signAndExponent | sign)};
            expectSameNarrowing<SoftExtended>(withSign);
#if LDBL_MANT_DIG == 64
            expectSameNarrowing<HardExtended>(withSign);
#endif
        }
    }
    // Infinity clamps to the largest Real6 of its sign; NaN is no value.
    EXPECT_EQ(SoftExtended::infinity(true).toReal6Bits(), kLargest | std::uint64_t{1} << 47);
    EXPECT_EQ(SoftExtended::defaultNaN().toReal6Bits(), 0u);
}

TEST(Real6Bits, WideningGivesTheStoredValue) {
    std::mt19937_64 random(48);
    std::uint8_t bytes[6];
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random() >> 16;
        for (int k = 0; k < 6; ++k) bytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        const long double expected = referenceWidening(bits);
        ASSERT_EQ(SoftExtended::fromReal6Bits(bits).toLongDouble(), expected) << std::hex << bits;
        ASSERT_EQ(Real6::fromBytes(bytes).value(), expected) << std::hex << bits;
        // A zero keeps no sign: any exponent byte 0 widens to +0.
        if ((bits & 0xFF) == 0) {
            ASSERT_FALSE(Real6::fromBytes(bytes).extended().signBit()) << std::hex << bits;
        }
    }
}

}  // namespace
}  // namespace zk

#endif
