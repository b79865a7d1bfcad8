#include <algorithm>
#include <vector>

#include "extended/extended_bits.h"

namespace zk {

std::string integerDigitsOf(ExtendedBits b) {
    if (extended_layout::isNaN(b)) return "nan";
    if (extended_layout::isInfinite(b)) return "inf";
    const int field = extended_layout::field(b);
    // The value is significand * 2^shift; a denormal is below 1.
    const int shift = (field == 0 ? 1 : field) - extended_layout::Bias - 63;
    std::uint64_t significand = b.significand;
    if (shift <= -64) return "0";
    if (shift < 0) significand >>= -shift;

    // Decimal digits, least significant first, doubled once per power of two.
    std::vector<unsigned char> digits;
    for (std::uint64_t s = significand; s != 0; s /= 10) digits.push_back(static_cast<unsigned char>(s % 10));
    for (int i = 0; i < shift && !digits.empty(); ++i) {
        unsigned carry = 0;
        for (unsigned char& d : digits) {
            const unsigned twice = d * 2u + carry;
            d = static_cast<unsigned char>(twice % 10);
            carry = twice / 10;
        }
        if (carry != 0) digits.push_back(static_cast<unsigned char>(carry));
    }
    if (digits.empty()) return "0";
    std::string text;
    text.reserve(digits.size());
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) text.push_back(static_cast<char>('0' + *it));
    return text;
}

}  // namespace zk
