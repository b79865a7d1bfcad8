// The software implementation against the x87 on many drawn operands: every
// operation must give the same bits. A mismatch prints the operands and
// both results.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdint>
#include <sstream>
#include <string>

#include "extended/extended.h"
#include "operand_patterns.h"

namespace zk {
namespace {

#if LDBL_MANT_DIG == 64

using test::hexOf;

constexpr int kPairsPerPattern = 600000;
constexpr int kMismatchesShown = 10;

const char* orderName(std::partial_ordering o) {
    if (o == std::partial_ordering::less) return "less";
    if (o == std::partial_ordering::greater) return "greater";
    if (o == std::partial_ordering::equivalent) return "equivalent";
    return "unordered";
}

std::string textOf(ExtendedBits b) { return hexOf(b); }
std::string textOf(std::int64_t v) { return std::to_string(v); }
std::string textOf(std::uint64_t v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

class Differences {
public:
    explicit Differences(std::string_view pattern) : pattern_(pattern) {}

    template <typename Result>
    void compare(const char* operation, const test::OperandPair& p, const Result& soft, const Result& hard) {
        if (soft == hard) return;
        if (++count_ > kMismatchesShown) return;
        ADD_FAILURE() << pattern_ << ": " << operation << " of " << hexOf(p.a) << " and " << hexOf(p.b)
                      << ": software " << textOf(soft) << ", x87 " << textOf(hard);
    }
    int count() const { return count_; }

private:
    std::string_view pattern_;
    int count_ = 0;
};

// Ordering results compare as such: partial_ordering has no ==.
struct Order {
    std::partial_ordering value;
    bool operator==(const Order& o) const { return orderName(value) == orderName(o.value); }
};
std::string textOf(Order o) { return orderName(o.value); }

void checkPair(Differences& d, const test::OperandPair& p) {
    const SoftExtended sa = SoftExtended::fromBits(p.a);
    const SoftExtended sb = SoftExtended::fromBits(p.b);
    const HardExtended ha = HardExtended::fromBits(p.a);
    const HardExtended hb = HardExtended::fromBits(p.b);
    d.compare("a + b", p, (sa + sb).bits(), (ha + hb).bits());
    d.compare("a - b", p, (sa - sb).bits(), (ha - hb).bits());
    d.compare("a * b", p, (sa * sb).bits(), (ha * hb).bits());
    d.compare("a / b", p, (sa / sb).bits(), (ha / hb).bits());
    d.compare("a <=> b", p, Order{sa <=> sb}, Order{ha <=> hb});
    d.compare("trunc(a)", p, sa.trunc().bits(), ha.trunc().bits());
    d.compare("floor(a)", p, sa.floor().bits(), ha.floor().bits());
    d.compare("round(a)", p, sa.roundHalfAwayFromZero().bits(), ha.roundHalfAwayFromZero().bits());
    d.compare("int64(a)", p, sa.toInt64(), ha.toInt64());
    d.compare("Real6 of a", p, sa.toReal6Bits(), ha.toReal6Bits());
    const std::uint64_t real6 = p.b.significand >> 16;  // any 48 bits
    d.compare("a from Real6 bits of b", p, SoftExtended::fromReal6Bits(real6).bits(),
              HardExtended::fromReal6Bits(real6).bits());
    // The long double's own conversion, not the bits, is checked here.
    d.compare("a as long double", p, HardExtended::fromLongDouble(sa.toLongDouble()).bits(), ha.bits());
}

class SoftExtendedPattern : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SoftExtendedPattern, GivesTheSameBitsAsTheX87) {
    const test::OperandPattern& pattern = test::operandPatterns()[GetParam()];
    std::mt19937_64 random(1512);
    Differences differences(pattern.name);
    for (int i = 0; i < kPairsPerPattern; ++i) checkPair(differences, pattern.draw(random));
    EXPECT_EQ(differences.count(), 0) << pattern.name;
}

// One test per pattern, named after it, so that they run side by side.
INSTANTIATE_TEST_SUITE_P(Patterns, SoftExtendedPattern, ::testing::Range<std::size_t>(0, test::operandPatterns().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             bool wordStart = true;
                             for (char c : test::operandPatterns()[info.param].name) {
                                 const auto u = static_cast<unsigned char>(c);
                                 if (!std::isalnum(u)) {
                                     wordStart = true;
                                     continue;
                                 }
                                 name += wordStart ? static_cast<char>(std::toupper(u)) : c;
                                 wordStart = false;
                             }
                             return name;
                         });

// The scoring's chains of operations, each result fed to the next and
// narrowed to Real6 where the scoring stores one.
TEST(SoftExtendedAgainstX87, ScoringChainsGiveTheSameReal6) {
    std::mt19937_64 random(15);
    const auto draw = [&](std::uint64_t low, std::uint64_t high) { return low + random() % (high - low + 1); };
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < kMismatchesShown; ++i) {
        const std::uint64_t timeMax = draw(1, 2000), seconds = draw(1, 86400), best = draw(1, seconds);
        const std::uint64_t vetel = draw(0, 9), dayVetel = draw(1, 9), half = draw(0, 1);
        const auto chain = [&]<typename T>(T) {
            const T r = T(vetel) / T(dayVetel);
            const T q = T::fromReal6Bits((r * r).toReal6Bits());
            const T p = half != 0 ? T::fromDouble(0.5) : T(1);
            T points = T(timeMax) / T(seconds) * T(best) * q * p;
            const T time = T::fromReal6Bits(points.toReal6Bits());
            T sum = time + T(timeMax) / T(best) * T(vetel) * p;
            sum = sum * T::fromDouble(1.5) + time * T::fromDouble(0.5);
            const T total = T::fromReal6Bits(sum.toReal6Bits()) / T(5);
            return std::to_string(total.toReal6Bits()) + " " + (T::fromReal6Bits(total.toReal6Bits()) * T(1000)).floor().integerDigits();
        };
        const std::string soft = chain(SoftExtended{});
        const std::string hard = chain(HardExtended{});
        if (soft != hard) {
            ++mismatches;
            ADD_FAILURE() << "time max " << timeMax << ", seconds " << seconds << ", best " << best << ", Vétel "
                          << vetel << "/" << dayVetel << ", half " << half << ": software " << soft << ", x87 " << hard;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(SoftExtendedAgainstX87, DecimalDigitsOfWholeNumbers) {
    std::mt19937_64 random(852);
    for (int i = 0; i < 20000; ++i) {
        const ExtendedBits b{random() | extended_layout::IntegerBit,
                             static_cast<std::uint16_t>(extended_layout::Bias + random() % 140)};
        // The digits of the whole part: printing rounds, so truncate first.
        const long double whole = std::trunc(HardExtended::fromBits(b).toLongDouble());
        char text[80];
        std::snprintf(text, sizeof text, "%.0Lf", whole);
        ASSERT_EQ(SoftExtended::fromBits(b).integerDigits(), text) << hexOf(b);
    }
}

#else

TEST(SoftExtendedAgainstX87, NeedsTheHardwareType) { GTEST_SKIP() << "long double is not the x87 type here"; }

#endif

}  // namespace
}  // namespace zk
