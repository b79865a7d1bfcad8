#pragma once
// The extended value as the hardware's 80-bit long double (x86-64 and
// mingw-w64 with gcc or clang): the x87 rounds every result to 64 bits,
// to nearest, ties to even. The same interface as SoftExtended; built only
// where long double is that type.

#include <cfloat>

#if LDBL_MANT_DIG == 64

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

#include "extended/extended_bits.h"

namespace zk {

class HardExtended {
public:
    constexpr HardExtended() = default;  // +0

    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit constexpr HardExtended(T value) : value_(static_cast<long double>(value)) {}

    static constexpr HardExtended fromDouble(double value) { return HardExtended(static_cast<long double>(value), 0); }
    static HardExtended fromBits(ExtendedBits b) { return HardExtended(longDoubleOfBits(b), 0); }
    ExtendedBits bits() const { return bitsOfLongDouble(value_); }

    // Every Real6 value is a double (40 significant bits, exponents 2^-128
    // to 2^126), so its bits are put together as a double's in the integer
    // registers and loaded once: an 8-byte store the x87 load is forwarded
    // from, and no multiplication by the exponent's weight.
    static HardExtended fromReal6Bits(std::uint64_t real6) {
        const std::uint64_t exponent = real6 & 0xFF;
        if (exponent == 0) return {};
        // Sign in bit 63, the fraction in bits 24..62, the exponent below.
        const std::uint64_t shifted = real6 << 16;
        constexpr std::uint64_t fractionBits = ((std::uint64_t{1} << 52) - 1) & ~((std::uint64_t{1} << 13) - 1);
        constexpr std::uint64_t rebias = 1023 - real6_layout::Bias;
        const std::uint64_t raw = (shifted & (std::uint64_t{1} << 63)) | ((exponent + rebias) << 52) | ((shifted >> 11) & fractionBits);
        return {static_cast<long double>(std::bit_cast<double>(raw)), 0};
    }
    // Through the double nearest the value, whose 53 bits hold the Real6's
    // 40 and its rounding bit: an 8-byte store the CPU forwards to the
    // integer load, where the 80-bit value's 10 bytes stall it. The double's
    // own rounding can only move the value onto the halfway point between
    // two Real6 values, never across it; there the value itself decides.
    std::uint64_t toReal6Bits() const {
        const double nearest = static_cast<double>(value_);
        const auto raw = std::bit_cast<std::uint64_t>(nearest);
        const int field = static_cast<int>((raw >> 52) & 0x7FF);
        if (field == 0x7FF && (raw & ((std::uint64_t{1} << 52) - 1)) != 0) return 0;  // NaN
        const std::uint64_t sign = (raw >> 63) << 47;
        // Biased Real6 exponent; a double infinity lies far beyond 255.
        int exponent = field == 0x7FF ? 256 : field - 1023 + real6_layout::Bias;
        if (field == 0 || exponent < 0) return 0;  // far below the smallest Real6
        const std::uint64_t fraction52 = raw & ((std::uint64_t{1} << 52) - 1);
        std::uint64_t fraction = fraction52 >> 13;
        const bool roundBit = (fraction52 >> 12) & 1;
        const bool onHalfway = roundBit && (fraction52 & 0xFFF) == 0;
        if (roundBit && !(onHalfway && std::fabs(value_) < std::fabs(static_cast<long double>(nearest)))) {
            if (++fraction == real6_layout::FractionLimit) {
                fraction = 0;
                ++exponent;
            }
        }
        if (exponent <= 0) return 0;
        if (exponent > 255) return 255 | ((real6_layout::FractionLimit - 1) << 8) | sign;
        return static_cast<std::uint64_t>(exponent) | (fraction << 8) | sign;
    }

    static constexpr HardExtended fromLongDouble(long double value) { return HardExtended(value, 0); }
    constexpr long double toLongDouble() const { return value_; }

    static constexpr HardExtended infinity(bool negative = false) {
        return HardExtended(negative ? -HUGE_VALL : HUGE_VALL, 0);
    }
    static HardExtended defaultNaN() {
        return fromBits(ExtendedBits{0xC000000000000000u, extended_layout::SignBit | extended_layout::InfiniteField});
    }

    friend constexpr HardExtended operator+(HardExtended a, HardExtended b) { return {a.value_ + b.value_, 0}; }
    friend constexpr HardExtended operator-(HardExtended a, HardExtended b) { return {a.value_ - b.value_, 0}; }
    friend constexpr HardExtended operator*(HardExtended a, HardExtended b) { return {a.value_ * b.value_, 0}; }
    friend constexpr HardExtended operator/(HardExtended a, HardExtended b) { return {a.value_ / b.value_, 0}; }
    constexpr HardExtended operator-() const { return {-value_, 0}; }
    constexpr HardExtended& operator+=(HardExtended o) { return *this = *this + o; }
    constexpr HardExtended& operator-=(HardExtended o) { return *this = *this - o; }
    constexpr HardExtended& operator*=(HardExtended o) { return *this = *this * o; }
    constexpr HardExtended& operator/=(HardExtended o) { return *this = *this / o; }

    friend constexpr std::partial_ordering operator<=>(HardExtended a, HardExtended b) { return a.value_ <=> b.value_; }
    friend constexpr bool operator==(HardExtended a, HardExtended b) { return a.value_ == b.value_; }

    bool isNaN() const { return std::isnan(value_); }
    bool isInfinite() const { return std::isinf(value_); }
    bool signBit() const { return std::signbit(value_); }
    HardExtended abs() const { return {std::fabs(value_), 0}; }

    HardExtended trunc() const { return {std::trunc(value_), 0}; }
    HardExtended floor() const { return {std::floor(value_), 0}; }
    // Not std::round: mingw-w64's roundl adds 0.5 first, which rounds the
    // largest value below 0.5 up to 1. The fraction cut off is exact.
    HardExtended roundHalfAwayFromZero() const {
        long double whole = std::trunc(value_);
        if (std::fabs(value_ - whole) >= 0.5L) whole += value_ < 0.0L ? -1.0L : 1.0L;
        return {whole, 0};
    }
    // Truncated toward zero; NaN, infinity and anything outside the int64
    // range give INT64_MIN, the x87's integer indefinite.
    std::int64_t toInt64() const {
        constexpr long double limit = 9223372036854775808.0L;  // 2^63
        if (!(value_ < limit && value_ >= -limit)) return INT64_MIN;
        return static_cast<std::int64_t>(value_);
    }
    std::string integerDigits() const { return integerDigitsOf(bits()); }

private:
    constexpr HardExtended(long double value, int) : value_(value) {}

    long double value_ = 0.0L;
};

}  // namespace zk

#endif
