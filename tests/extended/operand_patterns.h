#pragma once
// Operand pairs for checking the extended arithmetic: each pattern draws
// from a std::mt19937_64, whose sequence the standard fixes, and uses its raw
// words only, so the same seed gives the same operands on every platform.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "extended/extended_bits.h"

namespace zk::test {

struct OperandPair {
    ExtendedBits a;
    ExtendedBits b;
};

struct OperandPattern {
    std::string_view name;
    OperandPair (*draw)(std::mt19937_64& random);
};

// Normal values across the Real6 range, near powers of two, small integers
// (exact results), ties at the 64th bit in sums and products, carries into
// the exponent, cancellation, the scoring's operands (times, counts,
// factors, Real6 points and their weights), and any bits at all (denormals,
// infinities, NaN, the whole exponent range).
const std::vector<OperandPattern>& operandPatterns();

// "ssss:significand" in hexadecimal.
std::string hexOf(ExtendedBits b);

}  // namespace zk::test
