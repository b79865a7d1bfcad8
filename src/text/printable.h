#pragma once
// A text from outside (a command-line argument, a path) made safe to quote in
// a message on a terminal. Every byte that a terminal could take as a control
// is written as \xNN (two upper-case hex digits) instead: the C0 controls and
// DEL, the C1 controls U+0080 to U+009F written in UTF-8 (each of their two
// bytes, "\xC2\x9B" for U+009B, which some terminals read as the start of a
// control sequence), and every byte that is not part of well-formed UTF-8 (a
// stray continuation byte, a cut or overlong sequence, a surrogate, a value
// above U+10FFFF). Well-formed UTF-8 characters from U+00A0 upwards and
// printable ASCII, the backslash included, stay as they are.

#include <string>
#include <string_view>

namespace zk::utf8 {

std::string printable(std::string_view text);

}  // namespace zk::utf8
