#pragma once
// The quotient and remainder of a 128-bit number by a 64-bit divisor whose
// top bit is set, when the quotient fits in 64 bits (the high word below
// the divisor): the one division the software extended arithmetic needs.
// One instruction on x86-64; elsewhere two steps of 32-bit digits
// (schoolbook long division with an estimated digit corrected at most
// twice), because a general 128-bit division in the compiler's run-time
// library costs several times as much.

#include <cstdint>

namespace zk {

struct QuotientAndRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// Needs divisor >= 2^63 and high < divisor.
constexpr QuotientAndRemainder divideByDigits(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    constexpr std::uint64_t digit = std::uint64_t{1} << 32;
    const std::uint64_t d1 = divisor >> 32;
    const std::uint64_t d0 = divisor & (digit - 1);
    const std::uint64_t n1 = low >> 32;
    const std::uint64_t n0 = low & (digit - 1);

    // One quotient digit of (top * 2^32 + next) / divisor, top < divisor.
    const auto step = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = top / d1;
        std::uint64_t rhat = top - q * d1;
        while (q >= digit || q * d0 > ((rhat << 32) | next)) {
            --q;
            rhat += d1;
            if (rhat >= digit) break;
        }
        rest = (top << 32) + next - q * divisor;  // modulo 2^64: the true remainder is below the divisor
        return q;
    };
    std::uint64_t middle = 0;
    const std::uint64_t q1 = step(high, n1, middle);
    std::uint64_t remainder = 0;
    const std::uint64_t q0 = step(middle, n0, remainder);
    return {(q1 << 32) | q0, remainder};
}

inline QuotientAndRemainder divide128By64(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    __asm__("divq %[divisor]" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), [divisor] "rm"(divisor));
    return {quotient, remainder};
#else
    return divideByDigits(high, low, divisor);
#endif
}

}  // namespace zk
