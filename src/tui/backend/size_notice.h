#pragma once
// The notice shown instead of the screen while the terminal (or the console
// window) is smaller than the 80 x 25 the program draws on. It is drawn
// before the user's language could matter and while nothing else shows, so
// it says it in both: Hungarian first, the program's own language, then
// English.

#include <string>
#include <vector>

namespace zk::backend {

bool terminalFits(int columns, int rows);

// The notice for a terminal of the given size as UTF-8 lines of at most
// `columns` characters (not bytes), broken at blanks where possible and a
// word longer than the line cut: the Hungarian text, an empty line, the
// English text.
std::vector<std::string> sizeNoticeLines(int columns, int rows);

// The characters of a notice line, for a backend that draws characters
// (curses' wide strings, the Windows console's UTF-16: every character of
// the notice lies in the Basic Multilingual Plane).
std::u32string noticeCharacters(const std::string& line);

}  // namespace zk::backend
