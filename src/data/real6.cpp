#include "data/real6.h"

#include <bit>
#include <cstring>

namespace zk {

// The x86-64 extended format, as stored in memory: a 64-bit significand with
// an explicit integer bit, then 15 exponent bits (bias 16383) and the sign.
// Working on these bits directly keeps narrowing and widening exact and
// free of library calls.

namespace {

constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << 39;
constexpr int kExtendedBias = 16383;
constexpr int kRealBias = 129;
// The 64-bit significand keeps 63 bits after the integer bit; 39 of them
// stay, 24 are rounded away.
constexpr int kDroppedBits = 63 - 39;

struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

ExtendedBits bitsOf(long double value) {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &value, sizeof value);
    ExtendedBits b{};
    std::memcpy(&b.significand, raw, 8);
    std::memcpy(&b.signAndExponent, raw + 8, 2);
    return b;
}

long double fromBits(ExtendedBits b) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &b.significand, 8);
    std::memcpy(raw + 8, &b.signAndExponent, 2);
    long double value;
    std::memcpy(&value, raw, sizeof value);
    return value;
}

}  // namespace

Real6 Real6::fromLongDouble(long double value) {
    Real6 r;
    const ExtendedBits b = bitsOf(value);
    const bool negative = (b.signAndExponent & 0x8000) != 0;
    const int field = b.signAndExponent & 0x7FFF;

    int exponent = 0;
    std::uint64_t fraction = 0;
    if (field == 0x7FFF) {
        // Infinity is beyond the format and clamped below; NaN is no value.
        if ((b.significand << 1) != 0) return r;
        exponent = 256;
    } else if (field == 0 || (b.significand >> 63) == 0) {
        return r;  // zero or far below the smallest Real6
    } else {
        exponent = field - kExtendedBias + kRealBias;
        fraction = (b.significand >> kDroppedBits) & (kFractionLimit - 1);
        // Halves away from zero: the sign is kept apart, so the magnitude
        // rounds up from the first dropped bit.
        if ((b.significand >> (kDroppedBits - 1)) & 1) ++fraction;
        if (fraction == kFractionLimit) {
            fraction = 0;
            ++exponent;
        }
    }
    if (exponent <= 0) return r;
    if (exponent > 255) {
        exponent = 255;
        fraction = kFractionLimit - 1;
    }
    // Exponent, 39 fraction bits and the sign packed into the six bytes at once.
    const std::uint64_t packed = static_cast<std::uint64_t>(exponent) | (fraction << 8) |
                                 (negative ? std::uint64_t{1} << 47 : 0);
    static_assert(std::endian::native == std::endian::little);
    std::memcpy(r.bytes_.data(), &packed, r.bytes_.size());
    return r;
}

Real6 Real6::fromBytes(const std::uint8_t* bytes) {
    Real6 r;
    for (int i = 0; i < 6; ++i) r.bytes_[i] = bytes[i];
    return r;
}

long double Real6::value() const {
    if (bytes_[0] == 0) return 0.0L;
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i) fraction |= std::uint64_t{bytes_[1 + i]} << (8 * i);
    fraction &= kFractionLimit - 1;
    ExtendedBits b{};
    b.significand = (std::uint64_t{1} << 63) | (fraction << kDroppedBits);
    b.signAndExponent = static_cast<std::uint16_t>(bytes_[0] - kRealBias + kExtendedBias);
    if (bytes_[5] & 0x80) b.signAndExponent = static_cast<std::uint16_t>(b.signAndExponent | 0x8000);
    return fromBits(b);
}

void Real6::encode(std::uint8_t* bytes) const {
    for (int i = 0; i < 6; ++i) bytes[i] = bytes_[i];
}

}  // namespace zk
