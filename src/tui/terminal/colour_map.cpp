#include "tui/terminal/colour_map.h"

#include <array>

namespace zk::terminal {
namespace {

// curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white.
constexpr std::array<int, 8> kPcToCurses = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr int SixteenPairs = 1 + 16 * 8;  // pair 0 stays the terminal's own
constexpr int EightPairs = 8 * 8;         // pair 0 is black on black

}  // namespace

ColourMode chooseColourMode(bool hasColours, int colours, int pairs) {
    if (!hasColours) return ColourMode::Mono;
    if (colours >= 16 && pairs >= SixteenPairs) return ColourMode::Sixteen;
    if (colours >= 8 && pairs >= EightPairs) return ColourMode::Eight;
    return ColourMode::Mono;
}

int cursesColour(int pcColour, ColourMode mode) {
    int base = kPcToCurses[static_cast<std::size_t>(pcColour & 7)];
    return mode == ColourMode::Sixteen ? base + (pcColour & 8) : base;
}

CellLook lookOf(std::uint8_t attribute, ColourMode mode) {
    int fg = attribute & 15;
    int bg = (attribute >> 4) & 7;
    switch (mode) {
        case ColourMode::Sixteen: return CellLook{1 + fg * 8 + bg, false, false};
        case ColourMode::Eight: return CellLook{(fg & 7) * 8 + bg, fg >= 8, false};
        case ColourMode::Mono: break;
    }
    // Without colours: a coloured background (the edited field, the current
    // menu row, field values) as reverse, the bright foregrounds other than
    // dark grey (titles, frames, messages, placements) as bold.
    return CellLook{0, fg >= 9, bg != 0};
}

int firstPair(ColourMode mode) { return mode == ColourMode::Sixteen ? 1 : mode == ColourMode::Eight ? 1 : 0; }

int lastPair(ColourMode mode) {
    switch (mode) {
        case ColourMode::Sixteen: return SixteenPairs - 1;
        case ColourMode::Eight: return EightPairs - 1;
        case ColourMode::Mono: break;
    }
    return -1;
}

PairColours coloursOfPair(int pair, ColourMode mode) {
    if (mode == ColourMode::Sixteen) {
        int index = pair - 1;
        return PairColours{cursesColour(index / 8, mode), cursesColour(index % 8, mode)};
    }
    return PairColours{cursesColour(pair / 8, mode), cursesColour(pair % 8, mode)};
}

}  // namespace zk::terminal
