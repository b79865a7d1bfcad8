#include <array>

#include "tui/toolkit.h"

namespace zk {

namespace {

struct SchemeColours {
    int foreground;
    int background;
};

// Black backgrounds are asked for as colour 8: the console keeps only the low
// three bits of a background, so they come out black.
constexpr std::array<SchemeColours, 7> schemeColours{{
    {8, 8},   // Plain: dark grey on black
    {14, 7},  // Active: yellow on light grey
    {15, 8},  // Heading: white on black
    {9, 8},   // Frame: light blue on black
    {8, 7},   // Value: dark grey on light grey
    {12, 8},  // Alert: light red on black
    {14, 8},  // Highlight: yellow on black
}};

// Any value of the underlying byte can arrive; only 0..6 are schemes.
bool isScheme(ColourScheme scheme) { return static_cast<std::size_t>(scheme) < schemeColours.size(); }

}  // namespace

std::uint8_t schemeAttribute(ColourScheme scheme) {
    if (!isScheme(scheme)) return 0;
    const SchemeColours& c = schemeColours[static_cast<std::size_t>(scheme)];
    return static_cast<std::uint8_t>(((c.background & 7) << 4) | (c.foreground & 15));
}

void Toolkit::setScheme(ColourScheme scheme) {
    if (!isScheme(scheme)) return;
    const SchemeColours& c = schemeColours[static_cast<std::size_t>(scheme)];
    console_.setColours(c.foreground, c.background);
}

}  // namespace zk
