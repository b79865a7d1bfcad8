#pragma once
// The screen and the keyboard on a terminal that does not decode UTF-8 (the
// user's locale is not UTF-8): every cell is drawn as one printable ASCII
// character, and accented letters typed as 8-bit bytes are read back. Pure,
// so that both tables can be checked entry by entry.

#include <string>
#include <string_view>

namespace zk::terminal {

// The ASCII character drawn for a code page 852 byte: printable ASCII as it
// stands; frames as + - | and = (double horizontal lines), corners and
// junctions +; block and shade characters #; the 18 Hungarian accented
// letters as their base letters (á a, ő o, Ű U); the multiplication sign x;
// the blank at 0x00 as a blank; everything else, the PC glyphs of the
// control range included, as ?. Never a control code, never above 0x7E.
char asciiGlyph(unsigned char cp852Byte);

// A UTF-8 text (the notice of a small terminal) drawn the same way, one
// ASCII character for each of its characters: the accented letters as
// their base letters, a character without a drawing (or a broken sequence)
// as ?.
std::string asciiText(std::string_view text);

// The code page 852 byte of a Hungarian accented letter typed as its
// ISO-8859-2 byte (á é í ó ö ő ú ü ű and their capitals; the first seven of
// each case are the same bytes in ISO-8859-1, where ő and ű stand as õ and
// û); -1 for every other byte.
int hungarianLetterOfLatin2(unsigned char byte);

}  // namespace zk::terminal
