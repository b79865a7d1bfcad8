#include <gtest/gtest.h>

#include <string>

#include "support/check_cases.h"
#include "values/number_texts.h"

namespace zk {
namespace {

TEST(TrimSpaces, RemovesLeadingAndTrailingSpacesOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"  12 ", "12"},
        {"     ", ""},
        {"", ""},
        {"12", "12"},
        {" a b ", "a b"},
        {"\t7\t", "\t7\t"},  // only the space character counts as a space
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trimSpaces(text), trimmed) << '"' << text << '"';
}

TEST(AlignRight, MovesTrailingSpacesToTheFront) {
    const std::pair<std::string, std::string> cases[] = {
        {"12      ", "      12"},
        {"12", "12"},
        {"  12", "  12"},
        {" a b  ", "   a b"},
        {"", ""},
        {"   ", "   "},
    };
    for (const auto& [text, aligned] : cases) EXPECT_EQ(alignRight(text), aligned) << '"' << text << '"';
}

TEST(NumberText, RightAlignsInEightColumnsWithoutCutting) {
    const std::pair<std::int32_t, std::string> cases[] = {
        {0, "       0"},
        {17, "      17"},
        {-5, "      -5"},
        {12345678, "12345678"},
        {123456789, "123456789"},
        {-12345678, "-12345678"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(numberText(number), text) << number;
}

// A text longer than its field becomes the field filled with '*', never its
// first characters: "12345678" fits 8 columns, "123456789" does not.
TEST(FitToField, KeepsWhatFitsAndFillsTheRestWithStars) {
    struct Case {
        std::string text;
        std::size_t width;
        std::string shown;
    };
    const Case cases[] = {
        {"12345678", 8, "12345678"}, {"123456789", 8, "********"}, {"-1234567", 8, "-1234567"},
        {"-12345678", 8, "********"}, {"-2147483648", 8, "********"}, {"  172800", 8, "  172800"},
        {"48:00:00", 8, "48:00:00"}, {"100:00:00", 8, "********"}, {"99", 2, "99"},
        {"100", 2, "**"},            {"255", 3, "255"},            {"1000", 3, "***"},
        {"16777215", 3, "***"},      {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(fitToField(c.text, c.width), c.shown) << '"' << c.text << "\" in " << c.width;
}

TEST(ParseNumber, ReadsTheTrimmedTextAsACount) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"abc", 0}, {"", 0}, {"  300 ", 300}, {"0", 0}, {"65535", 65535}, {"$FFFF", 65535},
        {"+7", 7},  {"7 x", 0}, {"12a", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseNumber(text), value) << '"' << text << '"';
}

// A number outside 0..65535 is clamped into the range, never wrapped: 65536
// must not come back as 0, nor -1 as 65535.
TEST(ParseNumber, ClampsNumbersOutsideTheCountRange) {
    const std::pair<std::string, std::int32_t> cases[] = {
        {"65536", 65535}, {"70000", 65535}, {"2147483647", 65535}, {"-1", 0}, {"-65535", 0}, {"-2147483648", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseNumber(text), value) << '"' << text << '"';
}

TEST(ParseCount, GivesNothingForNoNumberOrANumberOutsideTheCountRange) {
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {" 34 ", 34},           {"0", 0},
        {"65535", 65535},       {"65536", std::nullopt},
        {"-1", std::nullopt},   {"abc", std::nullopt},
        {"", std::nullopt},     {"9999999999", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseCount(text), value) << '"' << text << '"';
}

TEST(CheckNumber, AcceptsZeroToFiveThousandWithoutABeep) {
    test::expectEveryCheck(checkNumber, test::acceptedNumbers, {true, 0});
}

TEST(CheckNumber, RefusesWithOneErrorBeep) {
    test::expectEveryCheck(checkNumber, test::refusedNumbers, {false, 1});
}

}  // namespace
}  // namespace zk
