#pragma once
// Stored values (Real6) for tests: from a number, or from their six bytes.

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "data/real6.h"

namespace zk::test {

inline Real6 points(long double value) { return Real6::fromLongDouble(value); }

// The bytes in stored order; missing ones are 0.
inline Real6 real6(std::initializer_list<std::uint8_t> bytes) {
    std::uint8_t raw[6] = {};
    std::copy(bytes.begin(), bytes.end(), raw);
    return Real6::fromBytes(raw);
}

}  // namespace zk::test
