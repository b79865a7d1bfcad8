#pragma once
// The extended value as the hardware's 80-bit long double (x86-64 and
// mingw-w64 with gcc or clang): the x87 rounds every result to 64 bits,
// to nearest, ties to even. The same interface as SoftExtended; built only
// where long double is that type.

#include <cfloat>

#if LDBL_MANT_DIG == 64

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

    static HardExtended fromReal6Bits(std::uint64_t real6) { return fromBits(extendedBitsFromReal6(real6)); }
    std::uint64_t toReal6Bits() const { return real6FromExtendedBits(bits()); }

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
