// The Hungarian letters of code page 852 and their case, against the bytes
// of the code page: the 18 accented letters both ways, every ASCII byte,
// and bytes that are not Hungarian letters (other letters of the code page,
// signs, frames, the control range).

#include "text/hungarian_letters.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

using zk::cp852::hungarianLowerCase;
using zk::cp852::hungarianUpperCase;
using zk::cp852::isHungarianLetter;
using zk::cp852::isHungarianLowerCase;

struct AccentedCase {
    const char* name;
    unsigned char lower;
    unsigned char upper;
};

// The code page 852 bytes of the accented letters, lower and upper case.
constexpr AccentedCase kAccented[] = {
    {"á Á", 0xA0, 0xB5}, {"é É", 0x82, 0x90}, {"í Í", 0xA1, 0xD6}, {"ó Ó", 0xA2, 0xE0}, {"ö Ö", 0x94, 0x99},
    {"ő Ő", 0x8B, 0x8A}, {"ú Ú", 0xA3, 0xE9}, {"ü Ü", 0x81, 0x9A}, {"ű Ű", 0xFB, 0xEB},
};

TEST(HungarianLetters, AccentedLettersBothWays) {
    for (const AccentedCase& c : kAccented) {
        EXPECT_TRUE(isHungarianLetter(c.lower)) << c.name;
        EXPECT_TRUE(isHungarianLetter(c.upper)) << c.name;
        EXPECT_TRUE(isHungarianLowerCase(c.lower)) << c.name;
        EXPECT_FALSE(isHungarianLowerCase(c.upper)) << c.name;
        EXPECT_EQ(hungarianUpperCase(c.lower), c.upper) << c.name;
        EXPECT_EQ(hungarianUpperCase(c.upper), c.upper) << c.name;
        EXPECT_EQ(hungarianLowerCase(c.upper), c.lower) << c.name;
        EXPECT_EQ(hungarianLowerCase(c.lower), c.lower) << c.name;
    }
}

TEST(HungarianLetters, TheAccentedTextsHoldTheSameBytes) {
    ASSERT_EQ(zk::cp852::kAccentedLower.size(), std::size(kAccented));
    ASSERT_EQ(zk::cp852::kAccentedUpper.size(), std::size(kAccented));
    for (std::size_t i = 0; i < std::size(kAccented); ++i) {
        EXPECT_EQ(static_cast<unsigned char>(zk::cp852::kAccentedLower[i]), kAccented[i].lower) << kAccented[i].name;
        EXPECT_EQ(static_cast<unsigned char>(zk::cp852::kAccentedUpper[i]), kAccented[i].upper) << kAccented[i].name;
    }
}

// Every ASCII byte: "a" to "z" and "A" to "Z" are letters and change case
// by 0x20; every other byte is no letter and keeps its byte.
TEST(HungarianLetters, EveryAsciiByte) {
    for (int b = 0; b < 0x80; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const bool lower = b >= 'a' && b <= 'z';
        const bool upper = b >= 'A' && b <= 'Z';
        EXPECT_EQ(isHungarianLetter(byte), lower || upper) << b;
        EXPECT_EQ(isHungarianLowerCase(byte), lower) << b;
        EXPECT_EQ(hungarianUpperCase(byte), lower ? b - 0x20 : b) << b;
        EXPECT_EQ(hungarianLowerCase(byte), upper ? b + 0x20 : b) << b;
    }
}

TEST(HungarianLetters, OtherBytesAreNoLettersAndKeepTheirByte) {
    struct Case {
        const char* name;
        unsigned char byte;
    };
    const Case cases[] = {
        {"ä", 0x84},        {"Ä", 0x8E},      {"č", 0x9F},       {"Č", 0xAC},   {"ł", 0x88},
        {"ß", 0xE1},        {"ô", 0x93},      {"Ą", 0xA4},      {"ý", 0xEC},
        {"frame ═", 0xCD},  {"frame ║", 0xBA}, {"block █", 0xDB}, {"×", 0x9E},   {"§", 0xF5},
        {"no-break blank", 0xFF}, {"byte 0x00", 0x00}, {"control 0x1F", 0x1F}, {"digit 5", '5'},
        {"full stop", '.'}, {"backslash", '\\'}, {"blank", ' '},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(isHungarianLetter(c.byte)) << c.name;
        EXPECT_FALSE(isHungarianLowerCase(c.byte)) << c.name;
        EXPECT_EQ(hungarianUpperCase(c.byte), c.byte) << c.name;
        EXPECT_EQ(hungarianLowerCase(c.byte), c.byte) << c.name;
    }
}

// Over the whole code page: exactly the 52 ASCII and 18 accented letters.
TEST(HungarianLetters, SeventyLettersInTheCodePage) {
    int letters = 0, lower = 0;
    for (int b = 0; b < 256; ++b) {
        letters += isHungarianLetter(static_cast<unsigned char>(b)) ? 1 : 0;
        lower += isHungarianLowerCase(static_cast<unsigned char>(b)) ? 1 : 0;
    }
    EXPECT_EQ(letters, 70);
    EXPECT_EQ(lower, 35);
}

}  // namespace
