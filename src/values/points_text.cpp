#include <cmath>
#include <cstdio>
#include <string>

#include "values/number_texts.h"

namespace zk {

namespace {

constexpr std::size_t kPointsColumns = 7;

// The value with exactly three decimals, a 5 in the fourth decimal rounding
// away from zero. A Real6 has a 40-bit significand, so multiplying by 1000
// (7 significant bits) is exact in long double, and the rounding is decided
// on the exact value rather than on a decimal approximation of it.
std::string threeDecimals(long double value) {
    const bool negative = std::signbit(value) && value != 0.0L;
    const long double thousandths = std::fabs(value) * 1000.0L;
    long double whole = std::floor(thousandths);
    if (thousandths - whole >= 0.5L) whole += 1.0L;

    // whole is an integer, so printing it involves no rounding.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", whole);
    std::string digits(buffer);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 3, 1, '.');
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

}  // namespace

std::string pointsText(const Real6& points) {
    std::string text = threeDecimals(points.value()) + std::string(kPointsColumns, ' ');
    text.resize(kPointsColumns);
    return alignRight(text);
}

}  // namespace zk
