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

}  // namespace
