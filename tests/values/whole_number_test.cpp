#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "values/whole_number.h"

namespace zk {
namespace {

struct Reading {
    std::string text;
    std::optional<std::int32_t> value;
};

TEST(WholeNumber, ReadsSignedDecimalAndHexadecimalNumbers) {
    const Reading cases[] = {
        {"0", 0},
        {"17", 17},
        {"   17", 17},
        {"+7", 7},
        {"-12", -12},
        {"007", 7},
        {"$10", 16},
        {"$ff", 255},
        {"$Ff", 255},
        {"-$10", -16},
        {"  +$A", 10},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", 2147483647},
        {"-$80000000", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readWholeNumber(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(wholeNumberOrZero(c.text), *c.value) << '"' << c.text << '"';
    }
}

TEST(WholeNumber, RefusesEverythingElseAndReadsItAsZero) {
    const char* cases[] = {
        "",            // empty
        "   ",         // spaces only
        "+",           // a sign alone
        "-",
        "$",           // "$" without digits
        "-$",
        "17 ",         // a trailing space
        "7 x",
        "12a",
        "1.5",
        "+-3",
        "$G1",
        "12$",         // "$" only before hexadecimal digits
        "1e3",
        "\t5",         // only the space character is skipped
        "2147483648",  // beyond the signed 32-bit range
        "-2147483649",
        "$80000000",
        "$FFFFFFFF",
        "99999999999999999999",
    };
    for (const char* text : cases) {
        EXPECT_EQ(readWholeNumber(text), std::nullopt) << '"' << text << '"';
        EXPECT_EQ(wholeNumberOrZero(text), 0) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace zk
