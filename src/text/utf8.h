#pragma once
// UTF-8: decoding one character at a time, and encoding one character.
//
// The decoder's policy for every caller: a lead byte announces its sequence
// by its high bits (0xxxxxxx one byte, 110xxxxx two, 1110xxxx three, 11110xxx
// four) and the value is taken from the bits as they stand; overlong forms,
// surrogates and values above U+10FFFF are not refused here (code page 852
// has no byte for the last two, so every conversion refuses them anyway).
// What is not a character:
//   - Malformed: a byte that starts no sequence (10xxxxxx, 11111xxx), or a
//     sequence in which a byte that should continue it does not;
//   - Truncated: a lead byte that announces more bytes than the text has
//     left (checked before the bytes that are there).
// Either way one byte is used: decoding can go on at the next byte. What a
// caller makes of the two cases (a "?", the end of the text, an error) is
// the caller's decision.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zk::utf8 {

enum class Decoded : std::uint8_t { Character, Malformed, Truncated };

struct DecodedCharacter {
    Decoded status = Decoded::Character;
    char32_t character = 0;  // the value when status is Character
    std::size_t length = 1;  // bytes used, at least 1
};

// The character that starts at byte `at` (at < text.size()).
constexpr DecodedCharacter decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        return {Decoded::Character, lead, 1};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07u;
    } else {
        return {Decoded::Malformed, 0, 1};
    }
    if (length > text.size() - at) return {Decoded::Truncated, 0, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return {Decoded::Malformed, 0, 1};
        c = (c << 6) | (next & 0x3Fu);
    }
    return {Decoded::Character, c, length};
}

// The one UTF-8 encoder. Writes the UTF-8 form of a character (at most
// U+1FFFFF) at out, which has room for 4 bytes, and returns the end of what
// it wrote: for writers that fill a buffer of their own.
constexpr char* append(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Appends the UTF-8 form of a character (at most U+1FFFFF).
void append(std::string& out, char32_t c);

// The text as UTF-16, for a Windows console's WriteConsoleW: a character
// above U+FFFF becomes a surrogate pair. Each byte that is no character
// (malformed or truncated, as above) becomes one U+FFFD, as does a decoded
// value UTF-16 cannot hold (a surrogate, above U+10FFFF); the text after it
// goes on unchanged.
std::u16string toUtf16(std::string_view text);

}  // namespace zk::utf8
