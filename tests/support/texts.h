#pragma once
// Texts in tests: code page 852 from UTF-8, runs of blanks and of a piece,
// and UTF-8 text counted and padded by its characters (for the headless
// console's read-back and a tmux pane's alike).

#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp852.h"

namespace zk::test {

// A UTF-8 text in code page 852.
inline Cp852Text cp(std::string_view utf8) { return cp852::fromUtf8(utf8); }

// The code page 852 byte of one UTF-8 character; 0 when the text is not one
// character of the code page.
inline std::uint8_t cpByte(std::string_view utf8Character) {
    const Cp852Text s = cp852::fromUtf8(utf8Character);
    return s.size() == 1 ? static_cast<std::uint8_t>(s[0]) : 0;
}

inline std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// n copies of the piece, one after the other.
inline std::string repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// The characters of a UTF-8 text: the bytes that do not continue one.
inline int utf8Length(std::string_view text) {
    int length = 0;
    for (char ch : text) length += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return length;
}

// The UTF-8 text filled with blanks to n characters, or cut to its first n.
std::string padded(std::string_view utf8, int n);

}  // namespace zk::test
