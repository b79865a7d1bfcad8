#include "tui/wincon/console_cells.h"

#include "text/cp852.h"

namespace zk::wincon {

ConsoleCell consoleCell(const Cell& cell) {
    // Every byte of code page 852 shows a character of the 16-bit range.
    return {static_cast<char16_t>(cp852::toUnicode(cell.ch)), cell.attr};
}

std::vector<RowRun> rowRuns(std::uint32_t rows) {
    std::vector<RowRun> runs;
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        if ((rows & (1u << (row - 1))) == 0) continue;
        if (!runs.empty() && runs.back().last == row - 1) {
            runs.back().last = row;
        } else {
            runs.push_back({row, row});
        }
    }
    return runs;
}

}  // namespace zk::wincon
