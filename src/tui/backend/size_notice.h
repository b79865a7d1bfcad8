#pragma once
// The notice shown instead of the screen while the terminal (or the console
// window) is smaller than the 80 x 25 the program draws on.

#include <string>
#include <vector>

namespace zk::backend {

bool terminalFits(int columns, int rows);

// The notice for a terminal of the given size, broken into lines of at most
// `columns` characters (at word boundaries where possible).
std::vector<std::string> sizeNoticeLines(int columns, int rows);

}  // namespace zk::backend
