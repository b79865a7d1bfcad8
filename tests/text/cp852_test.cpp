// Code page 852 to Unicode and back: every byte against the reference
// table (bytes 0x80-0xFF as Python's cp852 codec decodes them, the control
// range as the classic PC glyphs), and the conversions of whole texts.

#include "text/cp852.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using zk::cp852::fromUnicode;
using zk::cp852::fromUtf8;
using zk::cp852::toUnicode;
using zk::cp852::toUtf8;

// 0x00 is shown as a blank, 0x01-0x1F as the PC glyphs.
constexpr std::u32string_view kControlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";

constexpr std::u32string_view kHighHalf =
    U"ÇüéâäůćçłëŐőîŹÄĆ"  // 0x80
    U"ÉĹĺôöĽľŚśÖÜŤťŁ×č"  // 0x90
    U"áíóúĄąŽžĘę¬źČş«»"  // 0xA0
    U"░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"  // 0xB0
    U"└┴┬├─┼Ăă╚╔╩╦╠═╬¤"  // 0xC0
    U"đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"  // 0xD0
    U"ÓßÔŃńňŠšŔÚŕŰýÝţ´"  // 0xE0
    U"\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0";  // 0xF0: soft hyphen ... no-break space

char32_t expectedGlyph(int byte) {
    if (byte < 0x20) return kControlGlyphs[static_cast<std::size_t>(byte)];
    if (byte == 0x7F) return U'⌂';
    if (byte < 0x80) return static_cast<char32_t>(byte);
    return kHighHalf[static_cast<std::size_t>(byte - 0x80)];
}

TEST(Cp852Table, ReferenceTablesAreComplete) {
    ASSERT_EQ(kControlGlyphs.size(), 32u);
    ASSERT_EQ(kHighHalf.size(), 128u);
}

TEST(Cp852Table, EveryByteShowsItsCharacter) {
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(static_cast<std::uint32_t>(toUnicode(static_cast<unsigned char>(byte))),
                  static_cast<std::uint32_t>(expectedGlyph(byte)))
            << "byte 0x" << std::hex << byte;
    }
}

TEST(Cp852Table, EveryCharacterMapsBackToItsByte) {
    for (int byte = 0; byte < 256; ++byte) {
        // The blank and the section sign stand twice; typed, they are the
        // printable bytes.
        int expected = byte == 0x00 ? 0x20 : byte == 0x15 ? 0xF5 : byte;
        EXPECT_EQ(fromUnicode(expectedGlyph(byte)), expected) << "byte 0x" << std::hex << byte;
    }
}

TEST(Cp852Table, CharactersOutsideTheCodePageHaveNoByte) {
    for (char32_t c : {U'€', U'õ', U'û', U'Ø', U'ñ', U'\U0001F600', U'\t'}) {
        EXPECT_EQ(fromUnicode(c), -1) << static_cast<std::uint32_t>(c);
    }
}

struct TextCase {
    std::string_view utf8;
    std::string_view cp852;
};

TEST(Cp852Text, HungarianLettersAndFramesBothWays) {
    const TextCase cases[] = {
        {"áéíóöőúüű", "\xA0\x82\xA1\xA2\x94\x8B\xA3\x81\xFB"},
        {"ÁÉÍÓÖŐÚÜŰ", "\xB5\x90\xD6\xE0\x99\x8A\xE9\x9A\xEB"},
        {"╔═╗║╚╝", "\xC9\xCD\xBB\xBA\xC8\xBC"},
        {"Zerkam 15 kiértékelés", "Zerkam 15 ki\x82rt\x82kel\x82s"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromUtf8(c.utf8).bytes(), c.cp852) << c.utf8;
        EXPECT_EQ(toUtf8(zk::Cp852View::fromBytes(c.cp852)), c.utf8) << c.utf8;
    }
}

TEST(Cp852Text, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(fromUtf8("5 €, õ").bytes(), "5 ?, ?");
}

TEST(Cp852Text, BrokenUtf8BecomesQuestionMarks) {
    const TextCase cases[] = {
        {"a\x80" "b", "a?b"},                // a byte that starts nothing
        {"\xE2\x95" "AB", "??AB"},           // each byte of a broken sequence
        {"\xED\xA0\x80", "?"},               // a surrogate has no byte
        {"\xC1\x81\xC0\x89", "A\t"},         // overlong forms count as encoded
        {"a\xC3", "a?"},                     // cut off at the end
        {"a\xE2\x95", "a?"},                 // one mark for the whole cut-off rest
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.utf8).bytes(), c.cp852) << c.utf8;
}

}  // namespace
