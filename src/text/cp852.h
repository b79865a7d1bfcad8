#pragma once
// Code page 852, the character set of every text of the system, and its
// mapping to Unicode for terminals and for typed UTF-8 input.

#include <string>
#include <string_view>

namespace zk::cp852 {

// The Unicode character shown for a code page 852 byte (all 256 bytes
// printable: the control range shows the classic PC glyphs).
char32_t toUnicode(unsigned char byte);

// The code page 852 byte of a Unicode character, preferring the byte in
// 0x20..0xFF where a character stands twice; -1 when it has none.
int fromUnicode(char32_t c);

// A code page 852 text as UTF-8.
std::string toUtf8(std::string_view cp852Text);

// A UTF-8 text as code page 852; characters without a byte become "?".
// Source code writes the system's Hungarian texts in UTF-8 and converts
// them with this, so that every text is held in code page 852.
std::string fromUtf8(std::string_view utf8);

}  // namespace zk::cp852
