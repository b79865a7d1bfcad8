#pragma once
// The extended value as the hardware's 80-bit long double (x86-64 and
// mingw-w64 with gcc or clang): the x87 rounds every result to 64 bits,
// to nearest, ties to even. The same interface as SoftExtended; built only
// where long double is that type.

#include <cfloat>

#if LDBL_MANT_DIG == 64

#include <array>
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

    // The 40-bit significand is exact as an integer and the power of two
    // exact as a factor, so the product is the widened value, without
    // going through the bits in memory.
    static HardExtended fromReal6Bits(std::uint64_t real6) {
        const int exponent = static_cast<int>(real6 & 0xFF);
        if (exponent == 0) return {};
        auto significand = static_cast<std::int64_t>(real6_layout::FractionLimit | ((real6 >> 8) & (real6_layout::FractionLimit - 1)));
        if ((real6 >> 47) & 1) significand = -significand;
        return {static_cast<long double>(significand) * static_cast<long double>(real6Scale[exponent]), 0};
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

    // 2^(exponent - 129 - 39) for each biased Real6 exponent: the weight of
    // the significand's lowest bit. Doubles, exact (2^-167 to 2^87): the
    // x87 multiplies by an 8-byte operand as it is read, where loading a
    // 10-byte one takes several steps of its own.
    static constexpr auto real6Scale = [] {
        std::array<double, 256> scale{};
        double power = 1.0;
        for (int i = 0; i < real6_layout::Bias + 39; ++i) power /= 2.0;
        for (double& s : scale) {
            s = power;
            power *= 2.0;
        }
        return scale;
    }();

    long double value_ = 0.0L;
};

}  // namespace zk

#endif
