#pragma once
// The window of the day and overall sheets, (33, 2)-(78, 23): read-back by
// offsets from its top-left frame corner, and expected interior rows.

#include <initializer_list>
#include <string>
#include <utility>

#include "support/texts.h"
#include "tui/headless_console.h"

namespace zk::test {

inline constexpr int WindowColumn = 33;
inline constexpr int WindowRow = 2;
inline constexpr int InteriorWidth = 44;

// Window offsets x..x+length-1 of offset row y, as UTF-8.
inline std::string windowText(const ScreenModel& screen, int x, int y, int length) {
    return textOf(screen, WindowColumn + x, WindowRow + y, length);
}

// The window's top-left frame corner "╔" is in place.
inline bool windowOpen(const ScreenModel& screen) { return screen.cell(WindowColumn, WindowRow).ch == 0xC9; }

// One interior row (offsets 1..44) built from UTF-8 texts placed at
// offsets; blanks elsewhere.
inline std::string interiorRow(std::initializer_list<std::pair<int, const char*>> pieces) {
    std::string row(InteriorWidth, ' ');  // code page 852
    for (const auto& [x, utf8] : pieces) {
        const std::string text = cp(utf8).bytes();
        row.replace(static_cast<std::size_t>(x - 1), text.size(), text);
    }
    row.resize(InteriorWidth);
    return cp852::toUtf8(Cp852View::fromBytes(row));
}

}  // namespace zk::test
