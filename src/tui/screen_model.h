#pragma once
// The 80 x 25 text screen: a character (code page 852) and a colour attribute
// per cell, the cursor, the current attribute and the output region.

#include <array>
#include <cstdint>

#include "text/cp852_text.h"

namespace zk {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;  // background * 16 + foreground
    bool operator==(const Cell&) const = default;
};

struct Rect {
    int x1 = 1, y1 = 1, x2 = 80, y2 = 25;
    bool operator==(const Rect&) const = default;
};

class ScreenModel {
public:
    static constexpr int Columns = 80;
    static constexpr int Rows = 25;

    void clearScreen();
    void gotoXY(int column, int row);
    void setColours(int foreground, int background);
    void write(Cp852View text);
    void endLine();
    void setOutputRegion(int x1, int y1, int x2, int y2);

    // 1-based; the caller keeps within the screen.
    const Cell& cell(int column, int row) const { return cells_[index(column, row)]; }
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }
    std::uint8_t attribute() const { return attribute_; }
    const Rect& outputRegion() const { return region_; }
    // Cursor placements ignored because they were off the screen; every
    // caller keeps within the screen, so tests expect this to stay 0.
    long ignoredPlacements() const { return ignoredPlacements_; }
    // Times output ran past the screen's last row, so that the rows scrolled
    // up; the program never writes past row 25 column 79, so tests expect 0.
    long scrollsPastTheScreen() const { return scrollsPastTheScreen_; }

    // Rows changed since the last call of takeDirtyRows (bit r-1 for row r).
    std::uint32_t takeDirtyRows();

private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
    }
    void put(std::uint8_t ch);
    void scrollRegionUp();

    std::array<Cell, Columns * Rows> cells_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    std::uint8_t attribute_ = 0x07;
    Rect region_{};
    long ignoredPlacements_ = 0;
    long scrollsPastTheScreen_ = 0;
    std::uint32_t dirtyRows_ = (1u << Rows) - 1;
};

}  // namespace zk
