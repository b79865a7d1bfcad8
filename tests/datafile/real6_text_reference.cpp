// The decimal text of a Real6 as the data-file tool wrote it before the
// direct computation: kept here, unchanged, as the reference the new
// routine is held to.

#include "real6_text_reference.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace zk::test::reference {
namespace {

constexpr double largestReal6() { return (2.0 - 0x1p-39) * 0x1p126; }

// The fewest significant digits worth trying for x: with fewer, the
// nearest decimal lies further from x than 1e-12 of it, beyond the half
// unit of a Real6's last bit (at most 2^-40 of the value, 9.1e-13) and the
// rounding to a double, and so narrows to another Real6. The distances come
// from x's first 40 digits, which stand within 1e-39 of it.
int fewestDigitsWorthTrying(double x) {
    if (x == 0) return 1;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 39);
    // The 40 digits, without the point.
    char digits[40];
    std::size_t count = 0;
    for (const char* c = text; c < result.ptr && *c != 'e' && count < sizeof digits; ++c) {
        if (*c != '.') digits[count++] = *c;
    }
    // The digits after the nth, as a whole number of 17 digits.
    auto following = [&](std::size_t n) {
        std::uint64_t whole = 0;
        for (std::size_t i = n; i < n + 17; ++i) whole = whole * 10 + static_cast<std::uint64_t>(i < count ? digits[i] - '0' : 0);
        return whole;
    };
    // The first digits as d.ddd, 1 to 10.
    const double leading = static_cast<double>(following(0)) * 1e-16;
    double unit = 1;  // of the nth digit, relative to the first
    for (std::size_t n = 1; n < 17; ++n, unit /= 10) {
        const double fraction = static_cast<double>(following(n)) * 1e-17;
        if (std::min(fraction, 1.0 - fraction) * unit / leading <= 1e-12) return static_cast<int>(n);
    }
    return 17;
}

// Whether the decimal of `digits` significant digits nearest to the value
// (to_chars and from_chars: correctly rounded, as printf's %.*g and strtod,
// and the same code on every system) narrows back to the same Real6; d
// receives the double it reads as.
bool narrowsBack(const Real6& value, int digits, double& d) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(value.value()), std::chars_format::general, digits);
    d = 0;
    std::from_chars(text, written.ptr, d);
    // Beyond the largest value narrowing clamps; build refuses such numbers.
    return std::fabs(d) <= largestReal6() &&
           Real6::fromExtended(Extended::fromDouble(d)).bytes() == Real6::fromExtended(value.extended()).bytes();
}

// The search of real6Number, digit count by digit count: the fewest
// significant digits whose decimal narrows back to the same Real6.
double searchedReal6Decimal(const Real6& value) {
    for (int digits = fewestDigitsWorthTrying(static_cast<double>(value.value())); digits <= 17; ++digits) {
        double d = 0;
        if (narrowsBack(value, digits, d)) return d;
    }
    return static_cast<double>(value.value());  // exact: 40 significant bits
}

// 10^k for the exponents of the 17th digit of a Real6 (-56 to 22), near
// enough for the reach below.
double powerOfTen(int k) {
    static const auto table = [] {
        std::array<double, 100> t{};
        for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = std::pow(10.0, i - 70);
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(k + 70, 0, 99))];
}

// The same answer as searchedReal6Decimal, found from one decimal of 17
// digits: each shorter decimal nearest to the value is that one rounded,
// and whether it lies within the values that narrow to the same Real6 is
// told by integers, beyond doubt but for a few units of the 17th digit at
// the edges, where the search's own test decides. The edges of the
// exponent range, where narrowing clamps or gives zero, are left to the
// search.
double shortestReal6Decimal(const Real6& value) {
    const int exponent = value.bytes()[0];
    if (exponent <= 2 || exponent >= 254) return searchedReal6Decimal(value);
    const double x = std::fabs(static_cast<double>(value.value()));
    // Half a unit of the 40th bit on either side (a quarter below a power
    // of two, whose lower neighbour lies half as far): exact doubles.
    const double half = std::ldexp(1.0, exponent - 169);
    const auto& b = value.bytes();
    const bool powerOfTwo = b[1] == 0 && b[2] == 0 && b[3] == 0 && b[4] == 0 && (b[5] & 0x7F) == 0;
    const double above = half;
    const double below = powerOfTwo ? half / 2 : half;

    // The 17 significant digits nearest to x, as a whole number, and the
    // power of ten of its last digit.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 16);
    std::uint64_t n17 = 0;
    const char* c = text;
    for (; c < written.ptr && *c != 'e'; ++c) {
        if (*c != '.') n17 = n17 * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    int e10 = 0;
    std::from_chars(c + 1 + (c[1] == '+'), written.ptr, e10);
    const double unit = powerOfTen(e10 - 16);
    // The reach above and below in units of the 17th digit. x differs from
    // n17 by at most half a unit; the decimal read as a double moves by at
    // most half a unit of the double's 53rd bit, up to 2^-53 of x, which is
    // up to 11 units where x's first digit is 9: 16 units of doubt leave
    // room to spare.
    const double reachAbove = above / unit, reachBelow = below / unit;
    constexpr double kDoubt = 16;

    std::uint64_t scale = 100'000'000'000'000'000u;  // 10^17
    for (int digits = 1; digits <= 17; ++digits) {
        scale /= 10;  // 10^(17 - digits)
        const std::uint64_t rest = n17 % scale;
        bool certain = false, inside = false;
        if (scale == 1) {
            certain = inside = true;  // n17 itself: within a unit of x, far inside
        } else if (2 * rest != scale) {  // a tie of n17 is no tie of x: the search tells
            const bool up = 2 * rest > scale;
            const double distance = static_cast<double>(up ? scale - rest : rest);
            const double reach = up ? reachAbove : reachBelow;
            if (distance + kDoubt < reach) {
                certain = inside = true;
            } else if (distance - kDoubt > reach) {
                certain = true;
            }
        }
        if (!certain) {
            double d = 0;
            if (narrowsBack(value, digits, d)) return d;
            continue;
        }
        if (inside) {
            double d = 0;
            if (narrowsBack(value, digits, d)) return d;
            return searchedReal6Decimal(value);  // never: the integers said so
        }
    }
    return searchedReal6Decimal(value);
}

// The significant digits of the shortest decimal that gives back the
// double exactly.
int doubleDigits(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c < result.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    return digits;
}

}  // namespace

double real6Number(const Real6& value) {
    // A Real6 is exactly a double. When that double has a decimal of at
    // most 11 significant digits, it is the answer of the search: any other
    // decimal of no more digits lies at least a unit of the 11th digit
    // away, beyond the half unit of a Real6's 40th bit, and so narrows to
    // another Real6.
    const auto exact = static_cast<double>(value.value());
    if (doubleDigits(exact) <= 11) return exact;
    return shortestReal6Decimal(value);
}

std::string real6Text(const Real6& value) {
    char text[64];
    const char* end = nlohmann::detail::to_chars(text, text + sizeof text, real6Number(value));
    return std::string(static_cast<const char*>(text), end);
}

}  // namespace zk::test::reference
