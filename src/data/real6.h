#pragma once
// Real6: the 6-byte floating-point number of the records. Byte 0 is the
// exponent biased by 129 (0 means zero), bytes 1..5 the 39-bit fraction, least
// significant byte first, with the sign in bit 7 of byte 5. Arithmetic runs in
// the extended type; values are widened exactly and narrowed only when
// stored.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "extended/extended.h"

namespace zk {

class Real6 {
public:
    Real6() = default;

    // Narrowing: the fraction rounds to the nearest 39-bit value, halves away
    // from zero; a biased exponent of 0 or less gives zero; a value too large
    // for the format gives the largest finite value of its sign; NaN gives
    // zero.
    static Real6 fromExtended(Extended value) { return fromBits(value.toReal6Bits()); }
    static Real6 fromBytes(const std::uint8_t* bytes);

    // Exact widening, for the points arithmetic.
    Extended extended() const { return Extended::fromReal6Bits(bits()); }
    // The same value as the platform's long double, exact on every platform
    // (40 significant bits and exponents within 2^-129 .. 2^127 fit even a
    // plain double): for printing and checking, not for the points.
    long double value() const { return extended().toLongDouble(); }

    void encode(std::uint8_t* bytes) const;
    const std::array<std::uint8_t, 6>& bytes() const { return bytes_; }
    // The six bytes as one integer, least significant first (the exponent
    // in the low byte, the sign in bit 47). Where the CPU is little-endian,
    // as a 4-byte and a 2-byte access, the same on both sides, so that a
    // value just stored is forwarded to the next read rather than waiting
    // for the cache.
    std::uint64_t bits() const {
        if constexpr (std::endian::native == std::endian::little) {
            std::uint32_t low = 0;
            std::uint16_t high = 0;
            std::memcpy(&low, bytes_.data(), 4);
            std::memcpy(&high, bytes_.data() + 4, 2);
            return low | std::uint64_t{high} << 32;
        } else {
            std::uint64_t b = 0;
            for (int i = 5; i >= 0; --i) b = (b << 8) | bytes_[static_cast<std::size_t>(i)];
            return b;
        }
    }

    // Equality of the values (every zero equals every zero).
    bool operator==(const Real6& other) const { return extended() == other.extended(); }

private:
    static Real6 fromBits(std::uint64_t b) {
        Real6 r;
        if constexpr (std::endian::native == std::endian::little) {
            const auto low = static_cast<std::uint32_t>(b);
            const auto high = static_cast<std::uint16_t>(b >> 32);
            std::memcpy(r.bytes_.data(), &low, 4);
            std::memcpy(r.bytes_.data() + 4, &high, 2);
        } else {
            for (std::size_t i = 0; i < 6; ++i) r.bytes_[i] = static_cast<std::uint8_t>(b >> (8 * i));
        }
        return r;
    }

    std::array<std::uint8_t, 6> bytes_{};
};

}  // namespace zk
