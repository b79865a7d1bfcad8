#pragma once
// The one way to the screen, the keyboard, the clock and the tone generator.
// Screen semantics (cells, cursor, colours, output region) live in
// ScreenModel; a backend presents the model and supplies keys, waits and tones.

#include <optional>

#include "text/cp852_text.h"
#include "tui/keys.h"

namespace zk {

class Console {
public:
    virtual ~Console() = default;

    // Clears the output region (the whole screen unless a region is set) in
    // the current colours; the cursor goes to the region's top-left cell.
    virtual void clearScreen() = 0;
    // 1-based column and row; a position off the 80 x 25 screen is ignored.
    virtual void gotoXY(int column, int row) = 0;
    // 16 foregrounds (PC order); a background keeps only its low three bits.
    virtual void setColours(int foreground, int background) = 0;
    // Writes code page 852 text at the cursor, moving right, wrapping at the
    // output region's right edge and scrolling the region at its bottom.
    virtual void write(Cp852View text) = 0;
    // Ends the line: the cursor goes to the start of the next row of the
    // output region, which scrolls up by one row when the line ended on its
    // last row.
    virtual void endLine() = 0;
    // Confines ordinary output to the rectangle (1-based, corners included);
    // the cursor goes to its top-left cell.
    virtual void setOutputRegion(int x1, int y1, int x2, int y2) = 0;

    // Blocking read of one key code.
    virtual int readKey() = 0;
    // Reads one key code as readKey does, waiting at most the given number
    // of milliseconds for it (0: only a key already typed); nothing when no
    // key came in that time. A program that watches something while the
    // keyboard rests reads its keys this way.
    virtual std::optional<int> readKeyWithin(int milliseconds) = 0;
    // Blocking wait of the given number of milliseconds.
    virtual void wait(int milliseconds) = 0;
    virtual void toneOn(int hertz) = 0;
    virtual void toneOff() = 0;
};

}  // namespace zk
