#include "real6_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace zk::datafile {
namespace {

// (2 - 2^-39) * 2^126, exact in a double.
constexpr double largestReal6() { return (2.0 - 0x1p-39) * 0x1p126; }

// --- The search, for the largest magnitude ------------------------------
//
// Every double beyond the largest Real6 narrows to it, but the tool refuses
// to build from such numbers: there the decimal is searched digit count by
// digit count, each decimal read back and narrowed.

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

// The significant digits of the shortest decimal that gives back the
// double exactly.
int doubleDigits(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c < result.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    return digits;
}


double searchedNumber(const Real6& value) {
    // A Real6 is exactly a double. When that double has a decimal of at
    // most 11 significant digits, it is the answer of the search: any other
    // decimal of no more digits lies at least a unit of the 11th digit
    // away, beyond the half unit of a Real6's 40th bit, and so narrows to
    // another Real6.
    const auto exact = static_cast<double>(value.value());
    if (doubleDigits(exact) <= 11) return exact;
    return searchedReal6Decimal(value);
}

// --- Numbers of up to 256 bits ------------------------------------------

__extension__ typedef unsigned __int128 Unsigned128;

// Least significant word first.
struct Wide {
    std::uint64_t word[4];
};

constexpr Wide times(const Wide& a, std::uint64_t b) {
    Wide r{};
    Unsigned128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const Unsigned128 product = static_cast<Unsigned128>(a.word[i]) * b + carry;
        r.word[i] = static_cast<std::uint64_t>(product);
        carry = product >> 64;
    }
    return r;
}

// a * 2^s; the caller keeps the result within 256 bits.
constexpr Wide shiftedLeft(const Wide& a, int s) {
    Wide r{};
    const int words = s / 64, bits = s % 64;
    for (int i = 3; i >= words; --i) {
        std::uint64_t w = a.word[i - words] << bits;
        if (bits != 0 && i - words >= 1) w |= a.word[i - words - 1] >> (64 - bits);
        r.word[i] = w;
    }
    return r;
}

// a / 2^s truncated; lost tells whether a 1 bit went.
Wide shiftedRight(const Wide& a, int s, bool& lost) {
    Wide r{};
    const int words = std::min(s / 64, 4), bits = s % 64;
    lost = false;
    for (int i = 0; i < words; ++i) lost |= a.word[i] != 0;
    if (words < 4 && bits != 0) lost |= (a.word[words] & ((std::uint64_t{1} << bits) - 1)) != 0;
    for (int i = 0; i + words < 4; ++i) {
        std::uint64_t w = a.word[i + words] >> bits;
        if (bits != 0 && i + words + 1 < 4) w |= a.word[i + words + 1] << (64 - bits);
        r.word[i] = w;
    }
    return r;
}

int compare(const Wide& a, const Wide& b) {
    for (int i = 3; i >= 0; --i) {
        if (a.word[i] != b.word[i]) return a.word[i] < b.word[i] ? -1 : 1;
    }
    return 0;
}

// 5^0 .. 5^60 (5^60 < 2^140).
constexpr std::array<Wide, 61> kPowersOfFive = [] {
    std::array<Wide, 61> t{};
    t[0] = Wide{{1, 0, 0, 0}};
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = times(t[i - 1], 5);
    return t;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// The sign of n * 10^e10 - c * 2^e2, exactly; the two lie close enough
// together (within a factor of 2^8) for 256 bits to hold both.
int compareDecimalWithBinary(std::uint64_t n, int e10, std::uint64_t c, int e2) {
    Wide left = e10 >= 0 ? times(kPowersOfFive[static_cast<std::size_t>(e10)], n) : Wide{{n, 0, 0, 0}};
    Wide right = e10 < 0 ? times(kPowersOfFive[static_cast<std::size_t>(-e10)], c) : Wide{{c, 0, 0, 0}};
    // left * 2^e10 against right * 2^e2.
    if (e10 >= e2) {
        left = shiftedLeft(left, e10 - e2);
    } else {
        right = shiftedLeft(right, e2 - e10);
    }
    return compare(left, right);
}

// 10^-j for the j of the 19th digit of a Real6 (-56 to 20), within a few
// units of the double's last bit: it only scales the bounds, whose doubt
// the tests below leave room for.
constexpr std::array<double, 81> kTensToMinus = [] {
    std::array<double, 81> t{};
    double up = 1;
    for (int i = 0; i <= 60; ++i, up *= 10) t[static_cast<std::size_t>(60 - i)] = up;  // 10^i at -i
    double down = 1;
    for (int i = 0; i < 20; ++i) {
        down /= 10;
        t[static_cast<std::size_t>(61 + i)] = down;  // 10^-(i + 1) at i + 1
    }
    return t;
}();
double tenToMinus(int j) { return kTensToMinus[static_cast<std::size_t>(j + 60)]; }

// 2^e for e within the doubles' normal exponents.
double twoTo(int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52); }

// --- The direct computation -----------------------------------------------

struct Real6Decimal {
    double number = 0;
    // The significant digits and the power of ten of the last, when the
    // text of number is known to be these digits (nlohmann's dump writes
    // the shortest decimal that reads back as the double, found by Grisu2).
    bool digitsAreText = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

// The decimal digits of n (not 0) at out; their count.
int writeDigits(char* out, std::uint64_t n) {
    return static_cast<int>(std::to_chars(out, out + 20, n).ptr - out);
}

// The double nearest n * 10^e, read as from_chars reads the decimal.
double readDecimal(std::uint64_t n, int e) {
    char text[40];
    char* p = text + writeDigits(text, n);
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, e).ptr;
    double d = 0;
    std::from_chars(text, p, d);
    return d;
}

// For every Real6 but zero and the largest magnitude. The Real6 is
// x = m * 2^k, m of 40 bits. Reading a decimal gives the nearest double
// (ties to even), narrowing that double rounds to 40 bits (halves away
// from zero), so the reals that come back to m lie in [x - L q, x + U q)
// with q = 2^(k - 15), a quarter of a double's unit at x: U = 2^14 - 2
// (the half unit of the 40th bit, less the half unit of the double, whose
// tie goes to the even double above, which narrows away), L = 2^14 + 2
// (the double's tie at x - half goes to the even x - half, which narrows
// back), and below a power of two, where the lower neighbour lies half as
// far and the doubles are twice as dense, L = 2^13 + 1 (at the smallest
// exponent too: what narrowing carries up from below comes to the power
// of two, what lies further below falls to zero). Doubles hold all of
// these exactly, far from their own limits. For each count of digits in
// turn, the decimal of that many digits nearest to x (ties to even, as
// to_chars rounds) is tested against these bounds.
bool directDecimal(const Real6& value, Real6Decimal& result) {
    const auto& b = value.bytes();
    const int biased = b[0];
    const std::uint64_t m = std::uint64_t{1} << 39 | std::uint64_t{b[5] & 0x7Fu} << 32 | std::uint64_t{b[4]} << 24 |
                            std::uint64_t{b[3]} << 16 | std::uint64_t{b[2]} << 8 | b[1];
    const bool negative = (b[5] & 0x80) != 0;
    const int k = biased - 168;
    const bool powerOfTwo = m == std::uint64_t{1} << 39;
    constexpr std::uint64_t U = (1u << 14) - 2;
    const std::uint64_t L = powerOfTwo ? (1u << 13) + 1 : (1u << 14) + 2;

    // x = (n19 + f) * 10^j, n19 of 19 digits, 0 <= f < 1, sticky = f > 0.
    // x lies in [2^(k+39), 2^(k+40)), so x / 10^e10 in [1, 20).
    const int e10 = ((k + 39) * 78913) >> 18;  // floor((k + 39) * log10(2))
    int j = e10 - 18;
    Unsigned128 whole = 0;
    bool sticky = false;
    if (j <= 0) {
        Wide p = times(kPowersOfFive[static_cast<std::size_t>(-j)], m);  // x / 10^j = p * 2^(k - j)
        const int s = k - j;
        if (s >= 0) {
            p = shiftedLeft(p, s);
        } else {
            p = shiftedRight(p, -s, sticky);
        }
        whole = static_cast<Unsigned128>(p.word[1]) << 64 | p.word[0];
    } else {
        // k - j > 0 here: x >= 10^19 needs k > 3.3 j + 19.
        const Unsigned128 t = static_cast<Unsigned128>(m) << (k - j);
        const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(j)].word[0];
        whole = t / five;
        sticky = t % five != 0;
    }
    if (whole >= kPowersOfTen[19 - 1] * Unsigned128{10}) {
        sticky |= whole % 10 != 0;
        whole /= 10;
        ++j;
    }
    const auto n19 = static_cast<std::uint64_t>(whole);

    // The reach of the bounds in units of 10^j.
    const double q = tenToMinus(j) * twoTo(k - 15);
    const double reachAbove = static_cast<double>(U) * q;
    const double reachBelow = static_cast<double>(L) * q;
    constexpr double kLow = 1 - 1e-9, kHigh = 1 + 1e-9;

    // Counts of digits whose rounding lands within the reach have n19's
    // digits below them all 0 or all 9 down to the reach; where the digits
    // just above the reach are neither, no count up to there is worth
    // trying.
    int first = 1;
    {
        const double reach = std::max(reachAbove, reachBelow) * kHigh + 4;
        // The count whose last digit's unit is the smallest power of ten
        // at least 100 times the reach: from the power of two below that.
        const double target = 100 * reach;
        const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(target) >> 52) - 1023;
        int power = std::max(0, (binary * 78913) >> 18);
        while (power < 19 && static_cast<double>(kPowersOfTen[static_cast<std::size_t>(power)]) < target) ++power;
        const int digits = 19 - power;
        if (digits >= 1 && digits <= 17) {
            const std::uint64_t p = kPowersOfTen[static_cast<std::size_t>(19 - digits)];
            const double rest = static_cast<double>(n19 % p);
            if (rest > reach && rest < static_cast<double>(p) - reach) first = digits + 1;
        }
    }

    for (int digits = first; digits <= 17; ++digits) {
        const std::uint64_t p = kPowersOfTen[static_cast<std::size_t>(19 - digits)];
        std::uint64_t n = n19 / p;
        const std::uint64_t r = n19 - n * p;
        const std::uint64_t half = p / 2;
        const bool up = r > half || (r == half && (sticky || (n & 1) != 0));
        const int e = j + 19 - digits;  // the power of ten of the last digit
        if (up) ++n;
        // The decimal minus x, in units of 10^j: in (g - 1, g], exactly g
        // without sticky.
        const double g = up ? static_cast<double>(p - r) : -static_cast<double>(r);
        bool inside = false;
        if (up) {
            if (g + 1 < reachAbove * kLow) {
                inside = true;
            } else if (g - 1 > reachAbove * kHigh) {
                inside = false;
            } else {
                inside = compareDecimalWithBinary(n, e, (m << 15) + U, k - 15) < 0;
            }
        } else {
            if (1 - g < reachBelow * kLow) {
                inside = true;
            } else if (-g > reachBelow * kHigh) {
                inside = false;
            } else {
                inside = compareDecimalWithBinary(n, e, (m << 15) - L, k - 15) >= 0;
            }
        }
        if (!inside) continue;

        result.digits = n;
        result.exponent = e;
        // The decimal minus x in units of the double at x (4 q), within
        // [low, high]. Unless it lies close to halfway between two whole
        // numbers, the decimal reads as x plus the nearest of them; and
        // lying at least 1/64 of a unit inside the rounding interval of
        // that double, it is what Grisu2 finds for it (its own error is
        // below 1/256 of a unit): with at most 15 digits it is the only
        // decimal of so few digits within the interval (one unit of a
        // double is below 2.3e-16 of it), and so the shortest.
        const double toUnits = 1 / (4 * q);
        const double high = g * toUnits;
        const double low = sticky ? (g - 1) * toUnits : high;
        const double nearest = std::nearbyint(high);
        if (digits <= 15 && !powerOfTwo && low > nearest - 0.5 + 1.0 / 64 && high < nearest + 0.5 - 1.0 / 64) {
            const double x = static_cast<double>(m) * twoTo(k);
            const double d = std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + static_cast<std::int64_t>(nearest));
            result.number = negative ? -d : d;
            result.digitsAreText = true;
        } else {
            const double d = readDecimal(n, e);
            result.number = negative ? -d : d;
            result.digitsAreText = false;
        }
        return true;
    }
    return false;
}

Real6Decimal decimalOf(const Real6& value) {
    Real6Decimal result;
    const int biased = value.bytes()[0];
    if (biased == 0) return result;  // zero
    const auto& b = value.bytes();
    const bool largest = biased == 255 && b[1] == 0xFF && b[2] == 0xFF && b[3] == 0xFF && b[4] == 0xFF && (b[5] & 0x7F) == 0x7F;
    if (!largest && directDecimal(value, result)) return result;
    result.number = searchedNumber(value);
    result.digitsAreText = false;
    return result;
}

}  // namespace

double real6Number(const Real6& value) { return decimalOf(value).number; }

char* writeReal6Text(char* out, const Real6& value) {
    const Real6Decimal decimal = decimalOf(value);
    if (!decimal.digitsAreText) return nlohmann::detail::to_chars(out, out + kMostReal6Text, decimal.number);
    if (decimal.number < 0) *out++ = '-';
    std::uint64_t n = decimal.digits;
    int e = decimal.exponent;
    while (n % 10 == 0) {
        n /= 10;
        ++e;
    }
    // As nlohmann's to_chars lays out the digits Grisu2 gives.
    constexpr int kMinExp = -4;
    constexpr int kMaxExp = std::numeric_limits<double>::digits10;
    return nlohmann::detail::dtoa_impl::format_buffer(out, writeDigits(out, n), e, kMinExp, kMaxExp);
}

}  // namespace zk::datafile
