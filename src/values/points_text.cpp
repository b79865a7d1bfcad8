#include <cmath>
#include <cstdio>
#include <string>

#include "values/number_texts.h"

namespace zk {

namespace {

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

// The sign and the digits before the point.
std::size_t wholePartLength(const std::string& threeDecimalsText) { return threeDecimalsText.find('.'); }

}  // namespace

std::string exactPointsText(const Real6& points) { return threeDecimals(points.value()); }

bool wholePartFits(const Real6& points, std::size_t width) {
    return wholePartLength(exactPointsText(points)) <= width;
}

std::string pointsText(const Real6& points) {
    const std::string exact = exactPointsText(points);
    if (wholePartLength(exact) > PointsColumns) return overflowText(PointsColumns);
    std::string text = exact + std::string(PointsColumns, ' ');
    text.resize(PointsColumns);
    return alignRight(text);
}

std::string pointsTextHead(const Real6& points, std::size_t width) {
    if (!wholePartFits(points, width)) return overflowText(width);
    return pointsText(points).substr(0, width);
}

}  // namespace zk
