#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/real6.h"
#include "support/real6_values.h"
#include "values/number_texts.h"

namespace zk {
namespace {

using test::real6;

struct PointsCase {
    Real6 value;
    const char* text;
    const char* note;
};

TEST(PointsText, WritesThreeDecimalsRightAlignedInSevenColumns) {
    const PointsCase cases[] = {
        {Real6{}, "  0.000", "zero"},
        {zk::test::points(66.0L), " 66.000", "66"},
        {zk::test::points(5.5L), "  5.500", "5.5"},
        {zk::test::points(100.0L), "100.000", "100"},
        {zk::test::points(-2.25L), " -2.250", "-2.25"},
        {zk::test::points(20.0L), " 20.000", "20"},
        // Real6 of 52.8 is 52.79999999998835...
        {real6({0x86, 0x33, 0x33, 0x33, 0x33, 0x53}), " 52.800", "52.8"},
        // Real6 of 99.9996 is 99.99959999998100...
        {real6({0x87, 0x3A, 0x92, 0xCB, 0xFF, 0x47}), "100.000", "99.9996"},
        // 1234.568 is cut after its seventh character, with no further rounding.
        {real6({0x8B, 0xE8, 0x6A, 0x2B, 0x52, 0x1A}), "1234.56", "1234.5678"},
        {zk::test::points(12345.5L), "12345.5", "12345.5"},
        {zk::test::points(1234567.0L), "1234567", "1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(pointsText(c.value), c.text) << c.note;
}

// The fourth decimal of the exact binary value decides: a 5 there rounds away
// from zero, also on an exact tie, where a half-to-even printer would round
// down; a value just below a tie rounds down even where its short decimal
// form ends in 5.
TEST(PointsText, RoundsTheExactValueHalfAwayFromZero) {
    const PointsCase cases[] = {
        {zk::test::points(0.0625L), "  0.063", "0.0625 exactly"},
        {zk::test::points(2.5625L), "  2.563", "2.5625 exactly"},
        {zk::test::points(0.1875L), "  0.188", "0.1875 exactly"},
        {zk::test::points(-0.0625L), " -0.063", "-0.0625 exactly"},
        // 2.00049999999828...
        {real6({0x82, 0xE9, 0x26, 0x31, 0x08, 0x00}), "  2.000", "Real6 of 2.0005"},
        // 1.00050000000010...
        {real6({0x81, 0xD3, 0x4D, 0x62, 0x10, 0x00}), "  1.001", "Real6 of 1.0005"},
        // 12.34549999999580...
        {real6({0x84, 0x0C, 0x02, 0x2B, 0x87, 0x45}), " 12.345", "Real6 of 12.3455"},
        // 0.00049999999999972...
        {real6({0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}), "  0.000", "Real6 of 0.0005"},
        // 0.00150000000000005...
        {real6({0x77, 0x54, 0xE3, 0xA5, 0x9B, 0x44}), "  0.002", "Real6 of 0.0015"},
    };
    for (const auto& c : cases) EXPECT_EQ(pointsText(c.value), c.text) << c.note;
}

// A whole part that needs more than the 7 columns fills them with '*': a
// cut would show a smaller number. The rounding to three decimals decides,
// so 9999999.9996 (10000000.000) no longer fits. The 7-column cut of a value
// that fits (1234.56, 123456.) is the designed text and stays.
TEST(PointsText, FillsTheColumnsWithStarsWhereTheWholePartDoesNotFit) {
    const PointsCase cases[] = {
        {zk::test::points(999.9994L), "999.999", "three digits, all decimals"},
        {zk::test::points(1000.0L), "1000.00", "four digits"},
        {zk::test::points(123456.7L), "123456.", "six digits and the point"},
        {zk::test::points(9999999.0L), "9999999", "seven digits"},
        {zk::test::points(9999999.999L), "9999999", "seven digits, the decimals cut"},
        {zk::test::points(9999999.9996L), "*******", "rounds to eight digits"},
        {zk::test::points(10000000.0L), "*******", "eight digits"},
        {zk::test::points(12359952000.0L), "*******", "eleven digits"},
        {zk::test::points(1.7e38L), "*******", "near the largest Real6"},
        {zk::test::points(-999999.0L), "-999999", "a sign and six digits"},
        {zk::test::points(-999999.9996L), "*******", "rounds to a sign and seven digits"},
        {zk::test::points(-1000000.0L), "*******", "a sign and seven digits"},
    };
    for (const auto& c : cases) EXPECT_EQ(pointsText(c.value), c.text) << c.note;
}

TEST(ExactPointsText, WritesTheWholeValueWithThreeDecimals) {
    const PointsCase cases[] = {
        {Real6{}, "0.000", "zero"},
        {zk::test::points(-2.25L), "-2.250", "negative"},
        {zk::test::points(66.0L), "66.000", "no blanks in front"},
        {real6({0x8B, 0xE8, 0x6A, 0x2B, 0x52, 0x1A}), "1234.568", "Real6 of 1234.5678, rounded"},
        {zk::test::points(1234567.0L), "1234567.000", "seven digits"},
        {zk::test::points(12359952000.0L), "12359952000.000", "eleven digits"},
        {zk::test::points(-1000000.0L), "-1000000.000", "a sign and seven digits"},
    };
    for (const auto& c : cases) EXPECT_EQ(exactPointsText(c.value), c.text) << c.note;
}

struct HeadCase {
    long double value;
    std::size_t width;
    const char* text;
};

// The first columns of the 7-column text, as long as the whole part fits
// them; stars in every column otherwise.
TEST(PointsTextHead, CutsTheSevenColumnTextOrFillsWithStars) {
    const HeadCase cases[] = {
        {66.0L, 5, " 66.0"},     {49.5L, 5, " 49.5"},    {100.0L, 5, "100.0"},   {1050.0L, 5, "1050."},
        {12345.0L, 5, "12345"},  {99999.0L, 5, "99999"}, {100000.0L, 5, "*****"}, {99999.9996L, 5, "*****"},
        {25165822.5L, 5, "*****"}, {-9999.0L, 5, "-9999"}, {-10000.0L, 5, "*****"}, {1234.5L, 7, "1234.50"},
        {12345678.0L, 7, "*******"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pointsTextHead(zk::test::points(c.value), c.width), c.text) << c.value << " in " << c.width;
    }
}

}  // namespace
}  // namespace zk
