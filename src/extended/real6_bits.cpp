#include "extended/extended_bits.h"

namespace zk {

namespace {

constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << 39;
constexpr int kRealBias = 129;
// The 64-bit significand keeps 63 bits after the integer bit; 39 of them
// stay in a Real6, 24 are rounded away.
constexpr int kDroppedBits = 63 - 39;

}  // namespace

ExtendedBits extendedBitsFromReal6(std::uint64_t real6) {
    const int exponent = static_cast<int>(real6 & 0xFF);
    if (exponent == 0) return {};
    const std::uint64_t fraction = (real6 >> 8) & (kFractionLimit - 1);
    ExtendedBits b;
    b.significand = extended_layout::IntegerBit | (fraction << kDroppedBits);
    b.signAndExponent = static_cast<std::uint16_t>(exponent - kRealBias + extended_layout::Bias);
    if ((real6 >> 47) & 1) b.signAndExponent |= extended_layout::SignBit;
    return b;
}

std::uint64_t real6FromExtendedBits(ExtendedBits b) {
    const int field = extended_layout::field(b);
    int exponent = 0;
    std::uint64_t fraction = 0;
    if (field == extended_layout::InfiniteField) {
        if (extended_layout::isNaN(b)) return 0;
        exponent = 256;  // clamped below
    } else if (field == 0 || (b.significand & extended_layout::IntegerBit) == 0) {
        return 0;  // zero, or far below the smallest Real6
    } else {
        exponent = field - extended_layout::Bias + kRealBias;
        fraction = (b.significand >> kDroppedBits) & (kFractionLimit - 1);
        // Halves away from zero: the sign is kept apart, so the magnitude
        // rounds up from the first dropped bit.
        if ((b.significand >> (kDroppedBits - 1)) & 1) ++fraction;
        if (fraction == kFractionLimit) {
            fraction = 0;
            ++exponent;
        }
    }
    if (exponent <= 0) return 0;
    if (exponent > 255) {
        exponent = 255;
        fraction = kFractionLimit - 1;
    }
    return static_cast<std::uint64_t>(exponent) | (fraction << 8) |
           (extended_layout::negative(b) ? std::uint64_t{1} << 47 : 0);
}

}  // namespace zk
