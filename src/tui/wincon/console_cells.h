#pragma once
// What the Windows console is given for the screen model: a UTF-16 character
// and a console attribute per cell, row by row, only for the rows that
// changed. Pure, free of windows.h.

#include <cstdint>
#include <vector>

#include "tui/screen_model.h"

namespace zk::wincon {

struct ConsoleCell {
    char16_t character = u' ';
    // The console's attribute has the PC layout of the model's:
    // background * 16 + foreground, blue 1, green 2, red 4, bright 8.
    std::uint16_t attributes = 0x07;
    bool operator==(const ConsoleCell&) const = default;
};

ConsoleCell consoleCell(const Cell& cell);

// Consecutive rows, 1-based, first..last.
struct RowRun {
    int first = 0;
    int last = 0;
    bool operator==(const RowRun&) const = default;
};

// The runs of the rows set in a dirty-row mask (bit r-1 for row r), top first.
std::vector<RowRun> rowRuns(std::uint32_t rows);

}  // namespace zk::wincon
