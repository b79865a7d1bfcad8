#pragma once
// How a cell's PC colour attribute (background * 16 + foreground) is shown
// with the colours a terminal offers. Pure: the console initialises the
// pairs and applies the looks.

#include <cstdint>

namespace zk::terminal {

enum class ColourMode {
    Sixteen,  // 16 colours and at least 129 pairs: one pair per foreground and background
    Eight,    // 8 colours, 64 pairs: bright foregrounds as bold
    Mono,     // no colours: bold and reverse
};

ColourMode chooseColourMode(bool hasColours, int colours, int pairs);

// The curses colour number of a PC colour 0..15 (PC order: black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright ones).
// Eight mode uses only the low three bits.
int cursesColour(int pcColour, ColourMode mode);

struct CellLook {
    int pair = 0;
    bool bold = false;
    bool reverse = false;
    bool operator==(const CellLook&) const = default;
};

CellLook lookOf(std::uint8_t attribute, ColourMode mode);

struct PairColours {
    int foreground;  // curses colour numbers
    int background;
};

// The pairs the console initialises for a mode: numbers firstPair..lastPair.
int firstPair(ColourMode mode);
int lastPair(ColourMode mode);
PairColours coloursOfPair(int pair, ColourMode mode);

}  // namespace zk::terminal
