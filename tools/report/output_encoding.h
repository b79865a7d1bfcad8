#pragma once
// The bytes that leave the program: every text is held in code page 852 and
// is written either as UTF-8 or as the code page's own bytes. Control bytes
// (0x00-0x1F, 0x7F) of a text never reach the output as they are: in UTF-8
// they become the PC glyphs of the code page, in code page 852 a "?".

#include <string>
#include <string_view>

namespace zk::report {

enum class OutputEncoding { Utf8, Cp852 };

// One line's or one field's text, without its line end.
std::string encodeText(std::string_view cp852Text, OutputEncoding encoding);

}  // namespace zk::report
