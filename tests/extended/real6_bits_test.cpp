// The Real6 layout on the extended value's bits against the records' own
// Real6, on drawn values and bytes: the same bytes when narrowing, the same
// value when widening.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "data/real6.h"
#include "extended/extended.h"
#include "operand_patterns.h"

namespace zk {
namespace {

std::uint64_t packed(const Real6& r) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= std::uint64_t{r.bytes()[i]} << (8 * i);
    return bits;
}

template <typename T>
void expectSameNarrowing(const ExtendedBits& b) {
    const long double v = longDoubleOfBits(b);
    ASSERT_EQ(T::fromBits(b).toReal6Bits(), packed(Real6::fromLongDouble(v))) << test::hexOf(b);
}

TEST(Real6Bits, NarrowingGivesTheRecordsBytes) {
    std::mt19937_64 random(6);
    for (const test::OperandPattern& pattern : test::operandPatterns()) {
        for (int i = 0; i < 20000; ++i) {
            const test::OperandPair p = pattern.draw(random);
            expectSameNarrowing<SoftExtended>(p.a);
            expectSameNarrowing<HardExtended>(p.a);
            // Values with the 25th significand bit and below set as a tie
            // (halves away from zero) and just under one.
            const ExtendedBits tie{(p.b.significand & ~std::uint64_t{0xFFFFFF}) | 0x800000, p.b.signAndExponent};
            const ExtendedBits under{(p.b.significand & ~std::uint64_t{0xFFFFFF}) | 0x7FFFFF, p.b.signAndExponent};
            expectSameNarrowing<SoftExtended>(tie);
            expectSameNarrowing<SoftExtended>(under);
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
                expectSameNarrowing<SoftExtended>(
                    ExtendedBits{s, static_cast<std::uint16_t>(sign | (exponent + Bias))});
            }
        }
    }
}

TEST(Real6Bits, WideningGivesTheRecordsValue) {
    std::mt19937_64 random(48);
    std::uint8_t bytes[6];
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random() >> 16;
        for (int k = 0; k < 6; ++k) bytes[k] = static_cast<std::uint8_t>(bits >> (8 * k));
        const long double expected = Real6::fromBytes(bytes).value();
        ASSERT_EQ(test::hexOf(SoftExtended::fromReal6Bits(bits).bits()), test::hexOf(bitsOfLongDouble(expected)))
            << std::hex << bits;
    }
}

}  // namespace
}  // namespace zk
