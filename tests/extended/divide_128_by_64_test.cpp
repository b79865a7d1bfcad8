// The 128-by-64 division of the software arithmetic: the digit-by-digit
// form that CPUs without a 128-bit divide use, and the form this build
// uses, against the compiler's own 128-bit division, on the edge cases of
// the digit estimate and on drawn operands.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "extended/divide_128_by_64.h"

namespace zk {
namespace {

__extension__ typedef unsigned __int128 u128;

struct Case {
    std::uint64_t high;
    std::uint64_t low;
    std::uint64_t divisor;
};

void expectExact(const Case& c) {
    const u128 dividend = (static_cast<u128>(c.high) << 64) | c.low;
    const auto quotient = static_cast<std::uint64_t>(dividend / c.divisor);
    const auto remainder = static_cast<std::uint64_t>(dividend % c.divisor);
    const QuotientAndRemainder digits = divideByDigits(c.high, c.low, c.divisor);
    const QuotientAndRemainder used = divide128By64(c.high, c.low, c.divisor);
    EXPECT_EQ(digits.quotient, quotient) << std::hex << c.high << ' ' << c.low << " / " << c.divisor;
    EXPECT_EQ(digits.remainder, remainder) << std::hex << c.high << ' ' << c.low << " / " << c.divisor;
    EXPECT_EQ(used.quotient, quotient) << std::hex << c.high << ' ' << c.low << " / " << c.divisor;
    EXPECT_EQ(used.remainder, remainder) << std::hex << c.high << ' ' << c.low << " / " << c.divisor;
}

TEST(Divide128By64, EdgesOfTheDigitEstimate) {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    constexpr std::uint64_t ones = ~std::uint64_t{0};
    const std::vector<Case> cases = {
        {0, 0, top},                                  // zero
        {0, ones, top},                               // high word zero
        {top - 1, ones, top},                         // the largest quotient for the smallest divisor
        {ones - 1, ones, ones},                       // the largest dividend: quotient all ones
        {ones - 1, 0, ones},                          // high word just below the divisor
        {0x8000000000000000u - 1, 0, 0x8000000000000001u},
        {0x7FFFFFFF00000000u, 0xFFFFFFFFFFFFFFFFu, 0x8000000000000000u | 0xFFFFFFFFu},
        {0xFFFFFFFE00000000u, 0x0000000100000000u, 0xFFFFFFFF00000001u},  // digit of d1 / d1
        {0x8000000000000000u, 0, 0x8000000000000001u},
        {0xC000000000000000u, 0x8000000000000000u, 0xC000000000000001u},
    };
    for (const Case& c : cases) expectExact(c);
}

TEST(Divide128By64, DrawnOperands) {
    std::mt19937_64 random(128);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t divisor = random() | (std::uint64_t{1} << 63);
        // Every kind of high word below the divisor: small, near it, random.
        std::uint64_t high = random() % divisor;
        if (i % 3 == 1) high = divisor - 1 - (random() & 0xFF) % divisor;
        if (i % 3 == 2) high = random() & 0xFFFFFFFF;
        expectExact({high, random(), divisor});
    }
}

}  // namespace
}  // namespace zk
