#include "extended/soft_extended.h"

#include <cmath>
#include <limits>

namespace zk {

using namespace soft_extended_detail;

SoftExtended SoftExtended::trunc() const {
    if (isNaN() || isInfinite()) return *this;
    const int unbiased = field(bits_) - Bias;
    if (unbiased >= 63) return *this;
    if (unbiased < 0 || field(bits_) == 0) return SoftExtended(signedZero(signBit()));
    const std::uint64_t mask = ~std::uint64_t{0} << (63 - unbiased);
    return SoftExtended(ExtendedBits{bits_.significand & mask, bits_.signAndExponent});
}

SoftExtended SoftExtended::floor() const {
    const SoftExtended whole = trunc();
    if (signBit() && whole != *this) return whole - SoftExtended(1);
    return whole;
}

SoftExtended SoftExtended::roundHalfAwayFromZero() const {
    if (isNaN() || isInfinite()) return *this;
    const int unbiased = field(bits_) - Bias;
    if (unbiased >= 63) return *this;
    if (unbiased < -1 || field(bits_) == 0) return SoftExtended(signedZero(signBit()));
    if (unbiased == -1) return signBit() ? -SoftExtended(1) : SoftExtended(1);
    // Adds half of the last whole place, then cuts the fraction away.
    const int fractionBits = 63 - unbiased;
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    const std::uint64_t mask = ~std::uint64_t{0} << fractionBits;
    std::uint64_t significand = bits_.significand + half;
    int exponent = field(bits_);
    if (significand < half) {  // carried out of the top bit
        significand = IntegerBit;
        ++exponent;
    } else {
        significand &= mask;
    }
    return SoftExtended(
        ExtendedBits{significand, static_cast<std::uint16_t>((signBit() ? SignBit : 0) | exponent)});
}

std::int64_t SoftExtended::toInt64() const {
    constexpr std::int64_t indefinite = INT64_MIN;
    if (isNaN() || isInfinite()) return indefinite;
    const int unbiased = field(bits_) - Bias;
    if (unbiased < 0 || field(bits_) == 0) return 0;
    if (unbiased >= 63) return indefinite;  // -2^63 itself is the same value
    const std::uint64_t magnitude = bits_.significand >> (63 - unbiased);
    return signBit() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

#if LDBL_MANT_DIG == 64
SoftExtended SoftExtended::fromLongDouble(long double value) { return SoftExtended(bitsOfLongDouble(value)); }
long double SoftExtended::toLongDouble() const { return longDoubleOfBits(bits_); }
#else
SoftExtended SoftExtended::fromLongDouble(long double value) {
    const bool minus = std::signbit(value);
    if (std::isnan(value)) return defaultNaN();
    if (std::isinf(value)) return infinity(minus);
    if (value == 0.0L) return SoftExtended(signedZero(minus));
    int e = 0;
    const long double fraction = std::frexp(std::fabs(value), &e);  // in [0.5, 1)
    int exponentField = e - 1 + Bias;
    // Rounded once, at the precision the result has: 64 bits for a normal
    // value, fewer below the smallest normal exponent. nearbyint rounds to
    // nearest, ties to even, and the product is exact in a wider long double.
    long double whole = exponentField >= 1 ? std::nearbyint(std::ldexp(fraction, 64))
                                           : std::nearbyint(std::ldexp(std::fabs(value), Bias + 62));
    if (exponentField < 1) {
        exponentField = whole >= std::ldexp(1.0L, 63) ? 1 : 0;
    } else if (whole >= std::ldexp(1.0L, 64)) {
        whole = std::ldexp(1.0L, 63);
        ++exponentField;
    }
    if (exponentField >= InfiniteField) return infinity(minus);
    const auto significand = static_cast<std::uint64_t>(whole);
    return SoftExtended(
        ExtendedBits{significand, static_cast<std::uint16_t>((minus ? SignBit : 0) | exponentField)});
}

long double SoftExtended::toLongDouble() const {
    const bool minus = signBit();
    if (isNaN()) return minus ? -std::numeric_limits<long double>::quiet_NaN() : std::numeric_limits<long double>::quiet_NaN();
    if (isInfinite()) return minus ? -HUGE_VALL : HUGE_VALL;
    const int exponentField = field(bits_) == 0 ? 1 : field(bits_);
    const long double magnitude =
        std::ldexp(static_cast<long double>(bits_.significand), exponentField - Bias - 63);
    return minus ? -magnitude : magnitude;
}
#endif

}  // namespace zk
