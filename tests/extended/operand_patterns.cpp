#include "operand_patterns.h"

#include <bit>
#include <cstdio>

namespace zk::test {

namespace {

using namespace extended_layout;
using Random = std::mt19937_64;

// A number in [0, n).
std::uint64_t below(Random& r, std::uint64_t n) { return r() % n; }
int between(Random& r, int low, int high) { return low + static_cast<int>(below(r, static_cast<std::uint64_t>(high - low + 1))); }
bool coin(Random& r) { return (r() & 1) != 0; }

ExtendedBits normal(std::uint64_t significand, int exponent, bool negative = false) {
    return {significand | IntegerBit, static_cast<std::uint16_t>((negative ? SignBit : 0) | (exponent + Bias))};
}

// A random significand and sign at the exponent given. The draws are
// statements of their own: the order in which a call's arguments are
// evaluated differs between compilers and CPUs.
ExtendedBits randomNormal(Random& r, int exponent) {
    const std::uint64_t significand = r();
    const bool negative = coin(r);
    return normal(significand, exponent, negative);
}

// An exactly stored integer.
ExtendedBits integer(std::uint64_t n) {
    if (n == 0) return {};
    const int zeros = std::countl_zero(n);
    return normal(n << zeros, 63 - zeros);
}

// The Real6 range: biased exponents 1..255 around 129.
int real6Exponent(Random& r) { return between(r, -128, 126); }

ExtendedBits real6Value(Random& r) {
    // 39 random fraction bits, as a narrowed Real6 holds them.
    const std::uint64_t fraction = (r() >> 25) << 24;
    const int exponent = real6Exponent(r);
    const bool negative = coin(r);
    return normal(fraction, exponent, negative);
}

OperandPair normalPair(Random& r) {
    return {randomNormal(r, real6Exponent(r)), randomNormal(r, real6Exponent(r))};
}

OperandPair closeExponents(Random& r) {
    const int e = real6Exponent(r);
    return {randomNormal(r, e), randomNormal(r, e + between(r, -70, 70))};
}

// Significands just above a power of two or just below the next one.
std::uint64_t nearPower(Random& r) {
    const std::uint64_t k = below(r, 1u << 12);
    return coin(r) ? IntegerBit + k : ~std::uint64_t{0} - k;
}

OperandPair nearPowers(Random& r) {
    const int e = real6Exponent(r);
    const std::uint64_t a = nearPower(r);
    const std::uint64_t b = nearPower(r);
    const int distance = between(r, -66, 66);
    const bool negativeA = coin(r);
    const bool negativeB = coin(r);
    return {normal(a, e, negativeA), normal(b, e + distance, negativeB)};
}

OperandPair smallIntegers(Random& r) {
    return {integer(below(r, 1u << 20) + 1), integer(below(r, 1u << 20) + 1)};
}

// A sum whose exact value lies half way between two neighbours: b is an odd
// multiple of half a's last place.
OperandPair sumTies(Random& r) {
    const int e = real6Exponent(r);
    const int bits = between(r, 1, 20);
    const std::uint64_t odd = (below(r, std::uint64_t{1} << bits) << 1) | 1;
    const int zeros = std::countl_zero(odd);
    // odd * 2^(e - 64) with its top bit as integer bit.
    return {normal(r(), e, false), normal(odd << zeros, e - 64 + 63 - zeros, coin(r))};
}

// Two 33-bit odd significands: a 65-bit odd product drops one bit, a 1.
OperandPair productTies(Random& r) {
    const std::uint64_t x = (std::uint64_t{1} << 32) | r() >> 32 | 1;
    const std::uint64_t y = (std::uint64_t{1} << 32) | r() >> 32 | 1;
    const int ex = real6Exponent(r);
    const int ey = real6Exponent(r);
    const bool negative = coin(r);
    return {normal(x << 31, ex, negative), normal(y << 31, ey, false)};
}

// Significands of all ones in their top bits: sums and products round up
// into the next power of two.
OperandPair carries(Random& r) {
    const std::uint64_t a = ~std::uint64_t{0} << below(r, 8);
    const std::uint64_t b = ~std::uint64_t{0} << below(r, 8);
    const int e = real6Exponent(r);
    const std::uint64_t other = coin(r) ? b : IntegerBit | below(r, 256);
    return {normal(a, e), normal(other, e - between(r, 0, 70))};
}

// Nearly equal values of opposite sign: most of the significand cancels.
OperandPair cancellation(Random& r) {
    const int e = real6Exponent(r);
    const std::uint64_t s = r();
    const int shift = between(r, 0, 63);
    const std::uint64_t t = coin(r) ? s ^ (r() >> shift) : s + below(r, 5);
    return {normal(s, e), normal(t, e - static_cast<int>(below(r, 2)), true)};
}

// The day score: maxima, seconds, counts and the Vétel factor.
OperandPair scoringOperands(Random& r) {
    const auto operand = [&]() -> ExtendedBits {
        switch (below(r, 7)) {
            case 0: return integer(below(r, 2000) + 1);             // a maximum
            case 1: return integer(3 * 3600 + below(r, 5 * 3600));  // run seconds
            case 2: return integer(below(r, 400));                   // a count
            case 3: return integer(below(r, 5) + 1);                 // Vétel
            case 4: return normal(0, coin(r) ? -1 : 0);              // 0.5 or 1
            case 5: return normal(0x4000000000000000u, 0);           // 1.5
            default: return real6Value(r);                           // stored points
        }
    };
    return {operand(), operand()};
}

// Any bits at all, the integer bit set or clear as the exponent requires,
// now and then a zero, an infinity or a NaN.
ExtendedBits anyBits(Random& r) {
    const std::uint64_t word = r();
    const bool negative = (word & 1) != 0;
    switch ((word >> 1) & 15) {
        case 0: return {0, static_cast<std::uint16_t>(negative ? SignBit : 0)};
        case 1: return {IntegerBit, static_cast<std::uint16_t>((negative ? SignBit : 0) | InfiniteField)};
        case 2: return {IntegerBit | (1ull << 62) | (r() >> 2), static_cast<std::uint16_t>((negative ? SignBit : 0) | InfiniteField)};
        case 3: return {r() >> 1, static_cast<std::uint16_t>(negative ? SignBit : 0)};  // denormal
        default: {
            const int field = 1 + static_cast<int>(below(r, InfiniteField - 1));
            return {r() | IntegerBit, static_cast<std::uint16_t>((negative ? SignBit : 0) | field)};
        }
    }
}

OperandPair anyPair(Random& r) { return {anyBits(r), anyBits(r)}; }

// Values around the smallest normal: results fall into denormals.
OperandPair nearUnderflow(Random& r) {
    return {randomNormal(r, between(r, -Bias + 1, -Bias + 80)), randomNormal(r, between(r, -70, 70))};
}

}  // namespace

const std::vector<OperandPattern>& operandPatterns() {
    static const std::vector<OperandPattern> patterns{
        {"normal values across the Real6 range", normalPair},
        {"close exponents", closeExponents},
        {"near powers of two", nearPowers},
        {"small integers", smallIntegers},
        {"ties in sums", sumTies},
        {"ties in products", productTies},
        {"carries into the exponent", carries},
        {"cancellation", cancellation},
        {"scoring operands", scoringOperands},
        {"near underflow", nearUnderflow},
        {"any bits", anyPair},
    };
    return patterns;
}

std::string hexOf(ExtendedBits b) {
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.signAndExponent, static_cast<unsigned long long>(b.significand));
    return text;
}

}  // namespace zk::test
