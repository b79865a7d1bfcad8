#include "tui/screen_model.h"

namespace zk {

void ScreenModel::clearScreen() {
    for (int row = region_.y1; row <= region_.y2; ++row) {
        for (int column = region_.x1; column <= region_.x2; ++column) {
            cells_[index(column, row)] = Cell{' ', attribute_};
        }
        dirtyRows_ |= 1u << (row - 1);
    }
    cursorColumn_ = region_.x1;
    cursorRow_ = region_.y1;
}

void ScreenModel::gotoXY(int column, int row) {
    if (column < 1 || column > Columns || row < 1 || row > Rows) {
        ++ignoredPlacements_;
        return;
    }
    cursorColumn_ = column;
    cursorRow_ = row;
}

void ScreenModel::setColours(int foreground, int background) {
    attribute_ = static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 15));
}

void ScreenModel::write(Cp852View text) {
    for (char ch : text.bytes()) put(static_cast<std::uint8_t>(ch));
}

void ScreenModel::put(std::uint8_t ch) {
    cells_[index(cursorColumn_, cursorRow_)] = Cell{ch, attribute_};
    dirtyRows_ |= 1u << (cursorRow_ - 1);
    ++cursorColumn_;
    // Wrap at the region's right edge; a cursor placed right of the region
    // wraps at the screen's edge.
    int rightEdge = cursorColumn_ - 1 <= region_.x2 ? region_.x2 : Columns;
    if (cursorColumn_ > rightEdge) endLine();
}

void ScreenModel::endLine() {
    cursorColumn_ = region_.x1;
    if (cursorRow_ == region_.y2) {
        scrollRegionUp();
    } else if (cursorRow_ < Rows) {
        ++cursorRow_;
    }
}

void ScreenModel::scrollRegionUp() {
    if (region_.y2 == Rows) ++scrollsPastTheScreen_;
    for (int row = region_.y1; row < region_.y2; ++row) {
        for (int column = region_.x1; column <= region_.x2; ++column) {
            cells_[index(column, row)] = cells_[index(column, row + 1)];
        }
    }
    for (int column = region_.x1; column <= region_.x2; ++column) {
        cells_[index(column, region_.y2)] = Cell{' ', attribute_};
    }
    for (int row = region_.y1; row <= region_.y2; ++row) dirtyRows_ |= 1u << (row - 1);
}

void ScreenModel::setOutputRegion(int x1, int y1, int x2, int y2) {
    auto clampTo = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
    x1 = clampTo(x1, 1, Columns);
    x2 = clampTo(x2, x1, Columns);
    y1 = clampTo(y1, 1, Rows);
    y2 = clampTo(y2, y1, Rows);
    region_ = Rect{x1, y1, x2, y2};
    cursorColumn_ = x1;
    cursorRow_ = y1;
}

std::uint32_t ScreenModel::takeDirtyRows() {
    std::uint32_t rows = dirtyRows_;
    dirtyRows_ = 0;
    return rows;
}

}  // namespace zk
