#include <algorithm>
#include <cstdint>
#include <string>

#include "tui/toolkit.h"

namespace zk {

namespace {

constexpr char TopLeft = '\xC9';
constexpr char Horizontal = '\xCD';
constexpr char TopRight = '\xBB';
constexpr char Vertical = '\xBA';
constexpr char BottomLeft = '\xC8';
constexpr char BottomRight = '\xBC';

// Blank rows inside frames and of closed windows are never longer than the
// interior of an 80-column window.
constexpr int BlankRowCapacity = 78;
constexpr int FrameWaitMs = 30;

Cp852Text blanks(int count) {
    return Cp852Text::fromBytes(std::string(static_cast<std::size_t>(std::clamp(count, 0, BlankRowCapacity)), ' '));
}

// A frame row: its first character, n times its middle one, its last one.
Cp852Text frameRow(char first, char middle, int n, char last) {
    return Cp852Text::fromBytes(first + std::string(static_cast<std::size_t>(std::max(n, 0)), middle) + last);
}

// Window arithmetic is signed 16-bit.
std::int16_t diff16(int a, int b) { return static_cast<std::int16_t>(a - b); }

int deepestLevel(int dw, int dh) { return dw < dh ? dw / 2 : dh / 2; }

}  // namespace

void Toolkit::initToolkit() {
    originColumn_ = 1;
    originRow_ = 1;
}

void Toolkit::drawFrameLevel(int x1, int y1, int x2, int y2, int k) {
    const int dw = diff16(x2, x1);
    const int dh = diff16(y2, y1);
    const int n = dw - 1 - 2 * k;
    const int m = dh - 1 - 2 * k;
    const Cp852Text side = frameRow(Vertical, ' ', std::min(n, BlankRowCapacity), Vertical);

    console_.gotoXY(x1 + k, y1 + k);
    console_.write(frameRow(TopLeft, Horizontal, n, TopRight));
    for (int i = 1; i <= m; ++i) {
        console_.gotoXY(x1 + k, y1 + k + i);
        console_.write(side);
    }
    console_.gotoXY(x1 + k, y2 - k);
    console_.write(frameRow(BottomLeft, Horizontal, n, BottomRight));
}

void Toolkit::openWindow(int x1, int y1, int x2, int y2, Cp852View title) {
    originColumn_ = static_cast<std::uint8_t>(x1);
    originRow_ = static_cast<std::uint8_t>(y1);
    const Cp852Text heading = title.empty() ? Cp852Text() : " "_cp852 + title + " "_cp852;
    const int dw = diff16(x2, x1);
    const int dh = diff16(y2, y1);
    setScheme(ColourScheme::Frame);
    // The innermost frame first, so that the window grows out of its centre.
    for (int k = deepestLevel(dw, dh); k >= 0; --k) {
        drawFrameLevel(x1, y1, x2, y2, k);
        if (!atOnce_) console_.wait(FrameWaitMs);
    }
    writeAt(dw / 2 - static_cast<int>(heading.size()) / 2, 0, heading, ColourScheme::Heading);
}

void Toolkit::closeWindow(int x1, int y1, int x2, int y2) {
    originColumn_ = 1;
    originRow_ = 1;
    const int dw = diff16(x2, x1);
    const int dh = diff16(y2, y1);
    const int kmax = deepestLevel(dw, dh);
    setScheme(ColourScheme::Frame);
    // The frame shrinks towards the centre; each level is shown for one wait
    // and then blanked.
    for (int k = 0; k <= kmax; ++k) {
        drawFrameLevel(x1, y1, x2, y2, k);
        if (!atOnce_) console_.wait(FrameWaitMs);
        const Cp852Text blankRow = blanks(dw + 1 - 2 * k);
        for (int row = y1 + k; row <= y2 - k; ++row) {
            console_.gotoXY(x1 + k, row);
            console_.write(blankRow);
        }
    }
}

void Toolkit::writeAt(int x, int y, Cp852View text, ColourScheme scheme) {
    console_.gotoXY(originColumn_ + x, originRow_ + y);
    setScheme(scheme);
    console_.write(text);
}

}  // namespace zk
