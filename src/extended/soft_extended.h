#pragma once
// The extended value computed in integers: sign, 15-bit exponent and 64-bit
// significand held in the x87 bit layout, every result rounded to nearest,
// ties to even, at 64 bits, as the x87 does at its default precision.
// Denormals, infinities and NaN behave as there: overflow gives infinity,
// x / 0 infinity, 0 / 0, inf - inf and 0 * inf the x87's default NaN.
// It builds on any CPU and gives the same bits on every one.

#include <bit>
#include <cfloat>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

#include "extended/extended_bits.h"

namespace zk {

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    // Every integer of up to 64 bits is exact.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit constexpr SoftExtended(T value) {
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(value);
            const bool negative = wide < 0;
            *this = fromMagnitude(negative ? std::uint64_t{0} - static_cast<std::uint64_t>(wide)
                                           : static_cast<std::uint64_t>(wide),
                                  negative);
        } else {
            *this = fromMagnitude(static_cast<std::uint64_t>(value), false);
        }
    }

    // Exact: a double has 53 significant bits.
    static constexpr SoftExtended fromDouble(double value);
    static constexpr SoftExtended fromBits(ExtendedBits b) { return SoftExtended(b); }
    constexpr ExtendedBits bits() const { return bits_; }

    static SoftExtended fromReal6Bits(std::uint64_t real6) { return SoftExtended(extendedBitsFromReal6(real6)); }
    std::uint64_t toReal6Bits() const { return real6FromExtendedBits(bits_); }

    // The platform's long double: where it is the x87 type, the same bits;
    // where it is wider (a 113-bit quad), rounded to nearest, ties to even,
    // at 64 bits, and widened back exactly; where it is plain double,
    // widened exactly and narrowed with rounding. For literals in tests and
    // for printing, never inside the points arithmetic.
    static SoftExtended fromLongDouble(long double value);
    long double toLongDouble() const;

    static constexpr SoftExtended infinity(bool negative = false) {
        return SoftExtended(ExtendedBits{extended_layout::IntegerBit, sign(negative, extended_layout::InfiniteField)});
    }
    // The x87's default NaN ("real indefinite").
    static constexpr SoftExtended defaultNaN() {
        return SoftExtended(ExtendedBits{0xC000000000000000u, sign(true, extended_layout::InfiniteField)});
    }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    constexpr SoftExtended operator-() const {
        return SoftExtended(
            ExtendedBits{bits_.significand, static_cast<std::uint16_t>(bits_.signAndExponent ^ extended_layout::SignBit)});
    }
    SoftExtended& operator+=(SoftExtended o) { return *this = *this + o; }
    SoftExtended& operator-=(SoftExtended o) { return *this = *this - o; }
    SoftExtended& operator*=(SoftExtended o) { return *this = *this * o; }
    SoftExtended& operator/=(SoftExtended o) { return *this = *this / o; }

    // Every zero equals every zero; NaN is unordered.
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);
    friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == std::partial_ordering::equivalent; }

    constexpr bool isNaN() const { return extended_layout::isNaN(bits_); }
    constexpr bool isInfinite() const { return extended_layout::isInfinite(bits_); }
    constexpr bool signBit() const { return extended_layout::negative(bits_); }
    constexpr SoftExtended abs() const {
        return SoftExtended(ExtendedBits{bits_.significand,
                                         static_cast<std::uint16_t>(bits_.signAndExponent & ~extended_layout::SignBit)});
    }

    // Whole numbers, keeping the sign (a zero result keeps the operand's).
    SoftExtended trunc() const;                // toward zero
    SoftExtended floor() const;                // toward minus infinity
    SoftExtended roundHalfAwayFromZero() const;  // as std::round
    // Truncated toward zero; NaN, infinity and anything outside the int64
    // range give INT64_MIN, the x87's integer indefinite.
    std::int64_t toInt64() const;
    std::string integerDigits() const { return integerDigitsOf(bits_); }

private:
    explicit constexpr SoftExtended(ExtendedBits b) : bits_(b) {}
    static constexpr std::uint16_t sign(bool negative, int field) {
        return static_cast<std::uint16_t>((negative ? extended_layout::SignBit : 0) | field);
    }
    static constexpr SoftExtended fromMagnitude(std::uint64_t magnitude, bool negative) {
        if (magnitude == 0) return SoftExtended(ExtendedBits{0, sign(false, 0)});
        const int zeros = std::countl_zero(magnitude);
        return SoftExtended(ExtendedBits{magnitude << zeros, sign(negative, extended_layout::Bias + 63 - zeros)});
    }

    ExtendedBits bits_{};
};

constexpr SoftExtended SoftExtended::fromDouble(double value) {
    const auto raw = std::bit_cast<std::uint64_t>(value);
    const bool negative = (raw >> 63) != 0;
    const int field = static_cast<int>((raw >> 52) & 0x7FF);
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        if (fraction == 0) return infinity(negative);
        // A NaN keeps its payload, quietened, as the x87 loads it.
        return SoftExtended(ExtendedBits{0xC000000000000000u | (fraction << 11), sign(negative, extended_layout::InfiniteField)});
    }
    if (field == 0) {
        if (fraction == 0) return SoftExtended(ExtendedBits{0, sign(negative, 0)});
        const int zeros = std::countl_zero(fraction);  // at least 12
        return SoftExtended(
            ExtendedBits{fraction << zeros, sign(negative, extended_layout::Bias - 1022 - 52 + 63 - zeros)});
    }
    return SoftExtended(ExtendedBits{extended_layout::IntegerBit | (fraction << 11),
                                     sign(negative, field - 1023 + extended_layout::Bias)});
}

}  // namespace zk

#include "extended/soft_extended_arithmetic.h"
