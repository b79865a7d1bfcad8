// The cells and the rows the Windows console is given for the screen model.

#include "tui/wincon/console_cells.h"

#include <gtest/gtest.h>

namespace {

using zk::Cell;
using zk::wincon::consoleCell;
using zk::wincon::ConsoleCell;
using zk::wincon::RowRun;
using zk::wincon::rowRuns;

TEST(WinconConsoleCells, CodePage852BecomesUtf16AndTheAttributeStays) {
    struct Case {
        Cell cell;
        ConsoleCell expected;
    };
    const Case cases[] = {
        {{'A', 0x07}, {u'A', 0x07}},
        {{0xC9, 0x09}, {u'╔', 0x09}},   // frame corner, light blue on black
        {{0xCD, 0x09}, {u'═', 0x09}},
        {{0x8B, 0x7E}, {u'ő', 0x7E}},   // yellow on light grey
        {{0xFB, 0x08}, {u'ű', 0x08}},   // dark grey on black
        {{0x8A, 0x0F}, {u'Ő', 0x0F}},
        {{0xEB, 0x0C}, {u'Ű', 0x0C}},
        {{0x9E, 0x0C}, {u'×', 0x0C}},
        {{0x01, 0x07}, {u'☺', 0x07}},   // control bytes show their PC glyphs
        {{0x7F, 0x07}, {u'⌂', 0x07}},
        {{0x00, 0x70}, {u' ', 0x70}},
    };
    for (const auto& c : cases) EXPECT_EQ(consoleCell(c.cell), c.expected) << int(c.cell.ch);
}

TEST(WinconConsoleCells, DirtyRowsComeInRunsOfConsecutiveRows) {
    struct Case {
        std::uint32_t rows;
        std::vector<RowRun> expected;
    };
    const Case cases[] = {
        {0, {}},
        {1u << 0, {{1, 1}}},
        {1u << 24, {{25, 25}}},
        {(1u << 25) - 1, {{1, 25}}},
        {0b1101, {{1, 1}, {3, 4}}},
        {(1u << 24) | (1u << 23) | 1u, {{1, 1}, {24, 25}}},
        {0xFFFFFFFFu, {{1, 25}}},  // bits past row 25 mean nothing
    };
    for (const auto& c : cases) EXPECT_EQ(rowRuns(c.rows), c.expected) << std::hex << c.rows;
}

}  // namespace
