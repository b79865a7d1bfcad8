#pragma once
// Two panes compared cell by cell, text and colours, as a person sees them,
// and the panes kept as text files for a person to look at.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "screen_checks.h"

namespace zk::test {

// The terminal's default colours stand for the console's light grey on
// black: ncurses writes that pair as palette colours 7 and 0, wine's console
// writes light grey as SGR 0, the terminal's defaults.
inline TmuxCell asSeen(TmuxCell cell) {
    if (cell.foreground == -1) cell.foreground = 7;
    if (cell.background == -1) cell.background = 0;
    return cell;
}

// The pane's cells as a person sees them (asSeen).
inline Grid cellsAsSeen(TmuxSession& s) {
    Grid g = s.cells();
    for (auto& row : g) {
        for (TmuxCell& cell : row) cell = asSeen(cell);
    }
    return g;
}

inline bool sameCell(const TmuxCell& a, const TmuxCell& b) {
    return a.text == b.text && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
           a.reverse == b.reverse;
}

inline std::string describeCell(const TmuxCell& c) {
    return "\"" + c.text + "\" fg " + std::to_string(c.foreground) + " bg " + std::to_string(c.background) +
           (c.bold ? " bold" : "") + (c.reverse ? " reverse" : "");
}

struct PaneDifferences {
    int cells = 0;              // cells that differ as seen
    int defaultColourOnly = 0;  // cells that differ only by a default colour
    std::vector<std::string> listed;  // the first of them, "column,row: expected ... actual ..."
};

inline PaneDifferences comparePanes(const Grid& expected, const Grid& actual, std::size_t listLimit = 20) {
    PaneDifferences d;
    for (std::size_t row = 0; row < expected.size() && row < actual.size(); ++row) {
        for (std::size_t column = 0; column < expected[row].size() && column < actual[row].size(); ++column) {
            const TmuxCell& e = expected[row][column];
            const TmuxCell& a = actual[row][column];
            if (sameCell(e, a)) continue;
            if (sameCell(asSeen(e), asSeen(a))) {
                ++d.defaultColourOnly;
                continue;
            }
            ++d.cells;
            if (d.listed.size() < listLimit) {
                d.listed.push_back(std::to_string(column + 1) + "," + std::to_string(row + 1) + ": expected " +
                                   describeCell(e) + ", actual " + describeCell(a));
            }
        }
    }
    if (expected.size() != actual.size()) ++d.cells;
    return d;
}

inline void savePaneText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace zk::test
