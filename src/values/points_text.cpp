#include <string>

#include "values/number_texts.h"

namespace zk {

namespace {

// The value with exactly three decimals, a 5 in the fourth decimal rounding
// away from zero. A Real6 has a 40-bit significand, so multiplying by 1000
// (7 significant bits) is exact in the extended type, and the rounding is
// decided on the exact value rather than on a decimal approximation of it.
std::string threeDecimals(Extended value) {
    const bool negative = value.signBit() && value != Extended{};
    const Extended thousandths = value.abs() * Extended(1000);
    Extended whole = thousandths.floor();
    if (thousandths - whole >= Extended::fromDouble(0.5)) whole += Extended(1);

    // whole is an integer, so its digits involve no rounding.
    std::string digits = whole.integerDigits();
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 3, 1, '.');
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

// The sign and the digits before the point.
std::size_t wholePartLength(const std::string& threeDecimalsText) { return threeDecimalsText.find('.'); }

}  // namespace

std::string exactPointsText(const Real6& points) { return threeDecimals(points.extended()); }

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
