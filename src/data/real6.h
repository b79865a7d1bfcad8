#pragma once
// Real6: the 6-byte floating-point number of the records. Byte 0 is the
// exponent biased by 129 (0 means zero), bytes 1..5 the 39-bit fraction, least
// significant byte first, with the sign in bit 7 of byte 5. Arithmetic runs in
// long double (x86-64 extended precision); values are widened exactly and
// narrowed only when stored.

#include <array>
#include <cfloat>
#include <cstdint>

namespace zk {

static_assert(LDBL_MANT_DIG == 64, "points arithmetic needs the 80-bit extended type with a 64-bit significand");

class Real6 {
public:
    Real6() = default;

    // Narrowing: the fraction rounds to the nearest 39-bit value, halves away
    // from zero; a biased exponent of 0 or less gives zero; a value too large
    // for the format gives the largest finite value of its sign.
    static Real6 fromLongDouble(long double value);
    static Real6 fromBytes(const std::uint8_t* bytes);

    // Exact widening.
    long double value() const;
    void encode(std::uint8_t* bytes) const;
    const std::array<std::uint8_t, 6>& bytes() const { return bytes_; }

    // Equality of the values (every zero equals every zero).
    bool operator==(const Real6& other) const { return value() == other.value(); }

private:
    std::array<std::uint8_t, 6> bytes_{};
};

}  // namespace zk
