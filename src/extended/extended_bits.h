#pragma once
// The bit layout of the 80-bit extended value, shared by both of its
// implementations: a 64-bit significand with an explicit integer bit, then
// 15 exponent bits (bias 16383) and the sign. What is defined on these bits
// alone (the Real6 layout, the decimal digits) is written once here, so the
// two implementations cannot differ in it.

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

namespace zk {

struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;

    bool operator==(const ExtendedBits&) const = default;
};

namespace extended_layout {

inline constexpr int Bias = 16383;
inline constexpr int InfiniteField = 0x7FFF;
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

constexpr bool negative(ExtendedBits b) { return (b.signAndExponent & SignBit) != 0; }
constexpr int field(ExtendedBits b) { return b.signAndExponent & 0x7FFF; }
constexpr bool isNaN(ExtendedBits b) { return field(b) == InfiniteField && (b.significand << 1) != 0; }
constexpr bool isInfinite(ExtendedBits b) { return field(b) == InfiniteField && (b.significand << 1) == 0; }

}  // namespace extended_layout

#if LDBL_MANT_DIG == 64
// The hardware type's bits as it stores them: significand, then sign and
// exponent, then padding.
inline ExtendedBits bitsOfLongDouble(long double value) {
    unsigned char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    ExtendedBits b;
    std::memcpy(&b.significand, raw, 8);
    std::memcpy(&b.signAndExponent, raw + 8, 2);
    return b;
}

inline long double longDoubleOfBits(ExtendedBits b) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &b.significand, 8);
    std::memcpy(raw + 8, &b.signAndExponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}
#endif

// The 48-bit real of the records as one integer: bits 0..7 the exponent
// biased by 129 (0 means zero), bits 8..46 the 39-bit fraction, bit 47 the
// sign; the six stored bytes read least significant first. Inline: the
// scoring converts at every step.
namespace real6_layout {

inline constexpr std::uint64_t FractionLimit = std::uint64_t{1} << 39;
inline constexpr int Bias = 129;
// The 64-bit significand keeps 63 bits after the integer bit; 39 of them
// stay in a Real6, 24 are rounded away.
inline constexpr int DroppedBits = 63 - 39;

}  // namespace real6_layout

// Widening is exact; any exponent byte 0 gives +0.
constexpr ExtendedBits extendedBitsFromReal6(std::uint64_t real6) {
    using namespace real6_layout;
    const int exponent = static_cast<int>(real6 & 0xFF);
    if (exponent == 0) return {};
    const std::uint64_t fraction = (real6 >> 8) & (FractionLimit - 1);
    ExtendedBits b;
    b.significand = extended_layout::IntegerBit | (fraction << DroppedBits);
    b.signAndExponent = static_cast<std::uint16_t>(exponent - Bias + extended_layout::Bias);
    if ((real6 >> 47) & 1) b.signAndExponent |= extended_layout::SignBit;
    return b;
}

// Narrowing: the fraction rounds to the nearest 39-bit value, halves away
// from zero; zero, a denormal and a value whose biased exponent falls to 0 or
// below give all-zero bits; infinity and a value beyond the format give the
// largest finite value of its sign; NaN gives all-zero bits.
constexpr std::uint64_t real6FromExtendedBits(ExtendedBits b) {
    using namespace real6_layout;
    const int field = extended_layout::field(b);
    int exponent = 0;
    std::uint64_t fraction = 0;
    if (field == extended_layout::InfiniteField) {
        if (extended_layout::isNaN(b)) return 0;
        exponent = 256;  // clamped below
    } else if (field == 0 || (b.significand & extended_layout::IntegerBit) == 0) {
        return 0;  // zero, or far below the smallest Real6
    } else {
        exponent = field - extended_layout::Bias + Bias;
        // Halves away from zero: the sign is kept apart, so the magnitude
        // rounds up from the first dropped bit; a carry out of the fraction
        // moves into the exponent.
        const std::uint64_t rounded =
            ((b.significand >> (DroppedBits - 1)) + 1) >> 1;  // 40 bits, or 2^40 on a carry
        fraction = rounded & (FractionLimit - 1);
        if (rounded >> 40) {
            fraction = 0;
            ++exponent;
        }
    }
    if (exponent <= 0) return 0;
    if (exponent > 255) {
        exponent = 255;
        fraction = FractionLimit - 1;
    }
    return static_cast<std::uint64_t>(exponent) | (fraction << 8) |
           (extended_layout::negative(b) ? std::uint64_t{1} << 47 : 0);
}

// The exact decimal digits of the magnitude truncated toward zero ("0" for
// a magnitude below 1), without sign; "inf" and "nan" for those.
std::string integerDigitsOf(ExtendedBits bits);

}  // namespace zk
