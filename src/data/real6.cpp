#include "data/real6.h"

#include <cmath>

namespace zk {

namespace {
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << 39;
}

Real6 Real6::fromLongDouble(long double value) {
    Real6 r;
    if (value == 0.0L || std::isnan(value)) return r;
    bool negative = std::signbit(value);
    long double magnitude = std::fabs(value);

    int exponent = 0;
    std::uint64_t fraction = 0;
    if (std::isinf(magnitude)) {
        exponent = 1 << 20;  // beyond the format: clamped below
    } else {
        int e = 0;
        long double m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, 0.5 <= m < 1
        exponent = e + 128;                          // biased exponent of 2m * 2^(e-1)
        long double scaled = std::ldexp(m * 2.0L - 1.0L, 39);  // exact: 64-bit significand
        long double whole = std::floor(scaled);
        fraction = static_cast<std::uint64_t>(whole);
        if (scaled - whole >= 0.5L) ++fraction;  // halves away from zero (on the magnitude)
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
    r.bytes_[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i) r.bytes_[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    r.bytes_[5] = static_cast<std::uint8_t>((r.bytes_[5] & 0x7F) | (negative ? 0x80 : 0));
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
    long double m = 1.0L + std::ldexp(static_cast<long double>(fraction), -39);
    long double v = std::ldexp(m, static_cast<int>(bytes_[0]) - 129);
    return (bytes_[5] & 0x80) ? -v : v;
}

void Real6::encode(std::uint8_t* bytes) const {
    for (int i = 0; i < 6; ++i) bytes[i] = bytes_[i];
}

}  // namespace zk
