#pragma once
// The four operations and the comparison of SoftExtended, inline: the
// scoring runs them at every step, and a call each would cost as much as
// the operation itself.

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "extended/divide_128_by_64.h"
#include "extended/extended_bits.h"

namespace zk {

namespace soft_extended_detail {

__extension__ typedef unsigned __int128 u128;
using namespace extended_layout;

// A finite non-zero operand as significand * 2^(exponent - Bias - 63) with
// the significand's top bit set; a denormal gets an exponent below 1.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

inline Unpacked unpack(ExtendedBits b) {
    int exponent = field(b);
    std::uint64_t significand = b.significand;
    if (exponent == 0) exponent = 1;  // denormals share the smallest exponent
    const int zeros = std::countl_zero(significand);
    return {negative(b), exponent - zeros, significand << zeros};
}

// A zero significand is zero whatever the exponent below infinity says.
constexpr bool isZero(ExtendedBits b) { return b.significand == 0 && field(b) != InfiniteField; }

inline ExtendedBits signedZero(bool negative) { return {0, static_cast<std::uint16_t>(negative ? SignBit : 0)}; }
inline ExtendedBits infinite(bool negative) {
    return {IntegerBit, static_cast<std::uint16_t>((negative ? SignBit : 0) | InfiniteField)};
}
inline ExtendedBits quietened(ExtendedBits nan) { return {nan.significand | (std::uint64_t{1} << 62), nan.signAndExponent}; }

// The NaN an operation with a NaN operand gives on the x87: the quietened
// NaN of larger significand, the positive one on a tie.
inline ExtendedBits propagatedNaN(ExtendedBits a, ExtendedBits b) {
    if (!isNaN(a)) return quietened(b);
    if (!isNaN(b)) return quietened(a);
    const ExtendedBits qa = quietened(a);
    const ExtendedBits qb = quietened(b);
    if (qa.significand != qb.significand) return qa.significand > qb.significand ? qa : qb;
    return negative(qa) ? qb : qa;
}

// Shifts right, or-ing every bit shifted out into the lowest bit.
inline u128 shiftRightJam(u128 m, int count) {
    if (count <= 0) return m;
    if (count >= 128) return m != 0 ? 1 : 0;
    return (m >> count) | ((m << (128 - count)) != 0 ? 1 : 0);
}

// The value m * 2^(exponent - Bias - 127), the bits below m standing for
// a non-zero remainder when sticky: rounded to 64 bits, to nearest, ties to
// even, denormal below the smallest normal exponent, infinite above the
// largest.
inline ExtendedBits roundAndPack(bool negative, int exponent, u128 m, bool sticky) {
    if (m == 0) return signedZero(negative);
    const int zeros = std::countl_zero(static_cast<std::uint64_t>(m >> 64)) +
                      ((m >> 64) == 0 ? std::countl_zero(static_cast<std::uint64_t>(m)) : 0);
    m <<= zeros;
    exponent -= zeros;
    if (exponent <= 0) {
        m = shiftRightJam(m, 1 - exponent);
        exponent = 0;
    }
    std::uint64_t high = static_cast<std::uint64_t>(m >> 64);
    const std::uint64_t low = static_cast<std::uint64_t>(m);
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    const bool up = low > half || (low == half && (sticky || (high & 1) != 0));
    if (up) {
        ++high;
        if (high == 0) {
            high = IntegerBit;
            ++exponent;
        } else if (exponent == 0 && (high & IntegerBit) != 0) {
            exponent = 1;  // a denormal rounded up to the smallest normal
        }
    }
    if (exponent >= InfiniteField) return infinite(negative);
    if (high == 0) return signedZero(negative);
    return {high, static_cast<std::uint16_t>((negative ? SignBit : 0) | exponent)};
}

// Sum of two finite non-zero values.
inline ExtendedBits addFinite(Unpacked a, Unpacked b) {
    // a is the larger in magnitude.
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) std::swap(a, b);
    const int distance = a.exponent - b.exponent;
    // Top bit at 126 leaves room for the carry and 63 bits of guard below;
    // what is shifted further is kept as a sticky lowest bit.
    const u128 ma = static_cast<u128>(a.significand) << 63;
    const u128 mb = shiftRightJam(static_cast<u128>(b.significand) << 63, distance);
    if (a.negative == b.negative) return roundAndPack(a.negative, a.exponent + 1, ma + mb, false);
    if (ma == mb) return signedZero(false);  // exact cancellation is +0
    return roundAndPack(a.negative, a.exponent + 1, ma - mb, false);
}

}  // namespace soft_extended_detail

inline SoftExtended operator+(SoftExtended x, SoftExtended y) {
    using namespace soft_extended_detail;
    const ExtendedBits a = x.bits_;
    const ExtendedBits b = y.bits_;
    if (isNaN(a) || isNaN(b)) return SoftExtended(propagatedNaN(a, b));
    if (isInfinite(a)) {
        if (isInfinite(b) && negative(a) != negative(b)) return SoftExtended::defaultNaN();
        return x;
    }
    if (isInfinite(b)) return y;
    if (isZero(a)) {
        if (isZero(b)) return SoftExtended(signedZero(negative(a) && negative(b)));
        return y;
    }
    if (isZero(b)) return x;
    return SoftExtended(addFinite(unpack(a), unpack(b)));
}

inline SoftExtended operator-(SoftExtended x, SoftExtended y) {
    using namespace soft_extended_detail;
    // A NaN passes through with its own sign.
    if (isNaN(x.bits_) || isNaN(y.bits_)) return SoftExtended(propagatedNaN(x.bits_, y.bits_));
    return x + (-y);
}

inline SoftExtended operator*(SoftExtended x, SoftExtended y) {
    using namespace soft_extended_detail;
    const ExtendedBits a = x.bits_;
    const ExtendedBits b = y.bits_;
    if (isNaN(a) || isNaN(b)) return SoftExtended(propagatedNaN(a, b));
    const bool negative = extended_layout::negative(a) != extended_layout::negative(b);
    if (isInfinite(a) || isInfinite(b)) {
        if (isZero(a) || isZero(b)) return SoftExtended::defaultNaN();
        return SoftExtended(infinite(negative));
    }
    if (isZero(a) || isZero(b)) return SoftExtended(signedZero(negative));
    const Unpacked ua = unpack(a);
    const Unpacked ub = unpack(b);
    // Two 64-bit significands give the exact 127- or 128-bit product.
    const u128 product = static_cast<u128>(ua.significand) * ub.significand;
    return SoftExtended(roundAndPack(negative, ua.exponent + ub.exponent - Bias + 1, product, false));
}

inline SoftExtended operator/(SoftExtended x, SoftExtended y) {
    using namespace soft_extended_detail;
    const ExtendedBits a = x.bits_;
    const ExtendedBits b = y.bits_;
    if (isNaN(a) || isNaN(b)) return SoftExtended(propagatedNaN(a, b));
    const bool negative = extended_layout::negative(a) != extended_layout::negative(b);
    if (isInfinite(a)) {
        if (isInfinite(b)) return SoftExtended::defaultNaN();
        return SoftExtended(infinite(negative));
    }
    if (isInfinite(b)) return SoftExtended(signedZero(negative));
    if (isZero(b)) return isZero(a) ? SoftExtended::defaultNaN() : SoftExtended(infinite(negative));
    if (isZero(a)) return SoftExtended(signedZero(negative));
    const Unpacked ua = unpack(a);
    const Unpacked ub = unpack(b);
    // The dividend's significand is scaled so that the first quotient word is
    // below 2^64 and at least 2^63; a second word and the remainder follow,
    // so the 128 quotient bits and the sticky bit round exactly.
    // Both words are 128-by-64 divisions with a 64-bit quotient: the high
    // word is below the divisor each time.
    const bool smaller = ua.significand < ub.significand;
    const u128 dividend = static_cast<u128>(ua.significand) << (smaller ? 64 : 63);
    const QuotientAndRemainder first = divide128By64(static_cast<std::uint64_t>(dividend >> 64),
                                                     static_cast<std::uint64_t>(dividend), ub.significand);
    const QuotientAndRemainder second = divide128By64(first.remainder, 0, ub.significand);
    const bool sticky = second.remainder != 0;
    const u128 quotient = (static_cast<u128>(first.quotient) << 64) | second.quotient;
    const int exponent = ua.exponent - ub.exponent + Bias - (smaller ? 1 : 0);
    return SoftExtended(roundAndPack(negative, exponent, quotient, sticky));
}

inline std::partial_ordering operator<=>(SoftExtended x, SoftExtended y) {
    using namespace soft_extended_detail;
    const ExtendedBits a = x.bits_;
    const ExtendedBits b = y.bits_;
    if (isNaN(a) || isNaN(b)) return std::partial_ordering::unordered;
    if (isZero(a) && isZero(b)) return std::partial_ordering::equivalent;
    if (negative(a) != negative(b)) return negative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the magnitudes order as (field, significand) for normals,
    // denormals and infinities alike.
    const auto magnitude = [](ExtendedBits v) { return (static_cast<u128>(field(v)) << 64) | v.significand; };
    const u128 ma = magnitude(a);
    const u128 mb = magnitude(b);
    if (ma == mb) return std::partial_ordering::equivalent;
    const bool aSmaller = ma < mb;
    return aSmaller != negative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace zk
