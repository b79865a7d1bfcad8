// Decoding UTF-8 one character at a time: well-formed sequences of every
// length, and what is not a character (one byte used each time).

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using zk::utf8::Decoded;
using zk::utf8::decodeAt;

struct DecodeCase {
    const char* name;
    std::string_view text;
    Decoded status;
    char32_t character;
    std::size_t length;
};

TEST(Utf8Decode, OneCharacterAtTheStart) {
    const DecodeCase cases[] = {
        {"ASCII letter", "A", Decoded::Character, U'A', 1},
        {"control byte", "\t", Decoded::Character, U'\t', 1},
        {"two bytes", "\xC5\x91x", Decoded::Character, U'ő', 2},
        {"three bytes", "\xE2\x95\x94", Decoded::Character, U'╔', 3},
        {"four bytes", "\xF0\x9F\x98\x80", Decoded::Character, U'\U0001F600', 4},
        {"overlong form taken as encoded", "\xC1\x81", Decoded::Character, U'A', 2},
        {"continuation byte as lead", "\x80" "A", Decoded::Malformed, 0, 1},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", Decoded::Malformed, 0, 1},
        {"lead followed by ASCII", "\xC3" "A", Decoded::Malformed, 0, 1},
        {"third byte not a continuation", "\xE2\x95" "A", Decoded::Malformed, 0, 1},
        {"two-byte lead at the end", "\xC3", Decoded::Truncated, 0, 1},
        {"three-byte lead, one byte left", "\xE2\x95", Decoded::Truncated, 0, 1},
        {"cut short before a bad byte", "\xF0" "A", Decoded::Truncated, 0, 1},
    };
    for (const auto& c : cases) {
        const auto d = decodeAt(c.text, 0);
        EXPECT_EQ(d.status, c.status) << c.name;
        EXPECT_EQ(static_cast<std::uint32_t>(d.character), static_cast<std::uint32_t>(c.character)) << c.name;
        EXPECT_EQ(d.length, c.length) << c.name;
    }
}

TEST(Utf8Decode, StartsWhereItIsTold) {
    const std::string_view text = "a\xC3\xA1" "b";
    EXPECT_EQ(decodeAt(text, 1).character, U'á');
    EXPECT_EQ(decodeAt(text, 1).length, 2u);
    EXPECT_EQ(decodeAt(text, 2).status, Decoded::Malformed);
    EXPECT_EQ(decodeAt(text, 3).character, U'b');
}

TEST(Utf8Encode, EveryLengthRoundTrips) {
    for (char32_t c : {U'A', U'é', U'═', U'\U0001F600'}) {
        std::string bytes;
        zk::utf8::append(bytes, c);
        const auto d = decodeAt(bytes, 0);
        EXPECT_EQ(d.status, Decoded::Character);
        EXPECT_EQ(static_cast<std::uint32_t>(d.character), static_cast<std::uint32_t>(c));
        EXPECT_EQ(d.length, bytes.size());
    }
    std::string bytes;
    zk::utf8::append(bytes, U'ű');
    EXPECT_EQ(bytes, "\xC5\xB1");
}

// The encoder into a buffer of one's own: the bytes of each length, the end
// it returns, and the same bytes as the appending to a string.
TEST(Utf8Encode, IntoABufferGivesTheBytesAndTheirEnd) {
    struct Case {
        const char* name;
        char32_t character;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"NUL", U'\0', std::string_view("\0", 1)},
        {"last of one byte", U'\x7F', "\x7F"},
        {"first of two bytes", U'\x80', "\xC2\x80"},
        {"á", U'á', "\xC3\xA1"},
        {"ő", U'ő', "\xC5\x91"},
        {"last of two bytes", U'\u07FF', "\xDF\xBF"},
        {"first of three bytes", U'\u0800', "\xE0\xA0\x80"},
        {"frame ╔", U'╔', "\xE2\x95\x94"},
        {"last of three bytes", U'\uFFFF', "\xEF\xBF\xBF"},
        {"first of four bytes", U'\U00010000', "\xF0\x90\x80\x80"},
        {"last of Unicode", U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
        char* end = zk::utf8::append(buffer, c.character);
        EXPECT_EQ(std::string_view(buffer, static_cast<std::size_t>(end - buffer)), c.bytes) << c.name;
        EXPECT_EQ(buffer[c.bytes.size()], '#') << c.name;
        std::string appended = "x";
        zk::utf8::append(appended, c.character);
        EXPECT_EQ(appended, "x" + std::string(c.bytes)) << c.name;
    }
}

// The UTF-16 for a Windows console. The code units are worked out from the
// characters' numbers: U+1F600 - 0x10000 = 0xF600, high ten bits 0x3D
// (0xD800 + 0x3D = 0xD83D), low ten bits 0x200 (0xDC00 + 0x200 = 0xDE00).
struct Utf16Case {
    const char* name;
    std::string_view text;
    std::u16string_view utf16;
};

TEST(Utf8ToUtf16, CharactersOfEveryLengthAndWhatIsNoCharacter) {
    using namespace std::string_view_literals;
    const Utf16Case cases[] = {
        {"nothing", ""sv, u""sv},
        {"ASCII and a line end", "Try it\n"sv, u"Try it\n"sv},
        {"o and u with double acute", "\xC5\x91\xC5\xB1"sv, u"\u0151\u0171"sv},
        {"capital O and U with double acute", "\xC5\x90\xC5\xB0"sv, u"\u0150\u0170"sv},
        {"a Hungarian word", "f\xC3\xA1jl nem \xC3\xADrhat\xC3\xB3"sv, u"f\u00E1jl nem \u00EDrhat\u00F3"sv},
        {"three bytes: euro sign", "\xE2\x82\xAC"sv, u"\u20AC"sv},
        {"four bytes: a surrogate pair", "<\xF0\x9F\x98\x80>"sv, u"<\xD83D\xDE00>"sv},
        {"the last character", "\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"sv},
        {"a lone continuation byte", "a\x80z"sv, u"a\xFFFDz"sv},
        {"a byte that starts nothing", "a\xFFz"sv, u"a\xFFFDz"sv},
        {"a lead byte not continued", "\xC5z"sv, u"\xFFFDz"sv},
        {"truncated at the end: each byte", "o\xE2\x82"sv, u"o\xFFFD\xFFFD"sv},
        {"an encoded surrogate", "\xED\xA0\x80!"sv, u"\xFFFD!"sv},
        {"above U+10FFFF", "\xF4\x90\x80\x80!"sv, u"\xFFFD!"sv},
    };
    for (const Utf16Case& c : cases) EXPECT_EQ(zk::utf8::toUtf16(c.text), c.utf16) << c.name;
}

static_assert([] {
    char buffer[4]{};
    return zk::utf8::append(buffer, U'ű') - buffer == 2 && buffer[0] == '\xC5' && buffer[1] == '\xB1';
}());

}  // namespace
