#pragma once
// A picture of the 80 x 25 text screen as an SVG document: every cell in the
// PC palette, the characters as text of a monospace font stack, each one at
// its own cell so that the columns line up whatever font draws them.

#include <array>
#include <string>
#include <string_view>

#include "tui/screen_model.h"

namespace zk::screenshots {

// One cell of the picture in pixels, the proportions of the PC's 9 x 16
// character box.
inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;

// The 16 colours of the PC text screen in their order (black, blue, green,
// cyan, red, magenta, brown, light grey, then the bright eight), as the VGA
// draws them.
inline constexpr std::array<std::string_view, 16> kPalette = {
    "#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500", "#AAAAAA",
    "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF", "#FFFF55", "#FFFFFF",
};

inline constexpr std::string_view kFontFamily = "Consolas, 'Lucida Console', 'DejaVu Sans Mono', monospace";

// The whole document (UTF-8): a rectangle for each run of cells of one
// background in a row, and a <text> for each run of non-blank characters of
// one foreground in a row, with an x position per character. `title`
// (UTF-8) names the picture for readers that cannot see it.
std::string svgOfScreen(const ScreenModel& screen, std::string_view title);

}  // namespace zk::screenshots
