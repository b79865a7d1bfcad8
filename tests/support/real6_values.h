#pragma once
// Stored values (Real6) for tests: from a number, from their six bytes, and
// as their six bytes in hex.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "data/real6.h"

namespace zk::test {

// A literal such as 52.8L is first the nearest extended value, then
// narrowed as the scoring narrows.
inline Real6 points(long double value) { return Real6::fromExtended(Extended::fromLongDouble(value)); }

// The bytes in stored order; missing ones are 0.
inline Real6 real6(std::initializer_list<std::uint8_t> bytes) {
    std::uint8_t raw[6] = {};
    std::copy(bytes.begin(), bytes.end(), raw);
    return Real6::fromBytes(raw);
}

// The six bytes of a stored value, e.g. "86 33 33 33 33 53", so that a
// failing comparison shows which bits differ.
inline std::string hexBytes(const Real6& value) {
    std::string out;
    char buffer[4];
    for (std::uint8_t b : value.bytes()) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", b);
        out += buffer;
    }
    return out;
}

inline std::string hexBytes(long double value) { return hexBytes(points(value)); }

}  // namespace zk::test
