// PC colour attributes on terminals with 16, 8 or no colours.

#include "tui/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace zk::terminal;

TEST(ColourMode, FollowsTheColoursAndPairsOnOffer) {
    struct Case {
        bool hasColours;
        int colours, pairs;
        ColourMode expected;
    };
    const Case cases[] = {
        {true, 256, 65536, ColourMode::Sixteen},  // tmux-256color
        {true, 16, 129, ColourMode::Sixteen},
        {true, 16, 128, ColourMode::Eight},       // one pair short of 16 x 8
        {true, 8, 64, ColourMode::Eight},         // screen, linux
        {true, 8, 63, ColourMode::Mono},
        {false, 256, 65536, ColourMode::Mono},    // vt100
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseColourMode(c.hasColours, c.colours, c.pairs), c.expected) << c.colours << " " << c.pairs;
    }
}

TEST(ColourMap, PcColoursInCursesOrder) {
    // curses: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white; +8 bright.
    const int sixteen[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(cursesColour(pc, ColourMode::Sixteen), sixteen[pc]) << pc;
        EXPECT_EQ(cursesColour(pc, ColourMode::Eight), sixteen[pc] & 7) << pc;
    }
}

struct LookCase {
    const char* scheme;
    std::uint8_t attribute;
    CellLook sixteen, eight, mono;
};

TEST(ColourMap, TheSchemesInEveryMode) {
    const LookCase cases[] = {
        {"Plain", 0x08, {65, false, false}, {0, true, false}, {0, false, false}},
        {"Active", 0x7E, {120, false, false}, {55, true, false}, {0, true, true}},
        {"Heading", 0x0F, {121, false, false}, {56, true, false}, {0, true, false}},
        {"Frame", 0x09, {73, false, false}, {8, true, false}, {0, true, false}},
        {"Value", 0x78, {72, false, false}, {7, true, false}, {0, false, true}},
        {"Alert", 0x0C, {97, false, false}, {32, true, false}, {0, true, false}},
        {"Highlight", 0x0E, {113, false, false}, {48, true, false}, {0, true, false}},
        {"start-up grey", 0x07, {57, false, false}, {56, false, false}, {0, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookOf(c.attribute, ColourMode::Sixteen), c.sixteen) << c.scheme;
        EXPECT_EQ(lookOf(c.attribute, ColourMode::Eight), c.eight) << c.scheme;
        EXPECT_EQ(lookOf(c.attribute, ColourMode::Mono), c.mono) << c.scheme;
    }
}

TEST(ColourMap, BackgroundKeepsItsLowThreeBits) {
    EXPECT_EQ(lookOf(0xF9, ColourMode::Sixteen), lookOf(0x79, ColourMode::Sixteen));
    EXPECT_EQ(lookOf(0x89, ColourMode::Eight), lookOf(0x09, ColourMode::Eight));
}

// Every attribute's pair is initialised with that attribute's colours, and
// no two colour combinations share a pair.
TEST(ColourMap, EachPairCarriesItsAttributesColours) {
    for (ColourMode mode : {ColourMode::Sixteen, ColourMode::Eight}) {
        std::set<std::pair<int, int>> seenColours;
        std::set<int> seenPairs;
        for (int fg = 0; fg < 16; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                auto attribute = static_cast<std::uint8_t>(bg * 16 + fg);
                int pair = lookOf(attribute, mode).pair;
                PairColours colours = coloursOfPair(pair, mode);
                EXPECT_EQ(colours.foreground, cursesColour(fg, mode)) << fg << "," << bg;
                EXPECT_EQ(colours.background, cursesColour(bg, mode)) << fg << "," << bg;
                bool initialised = pair >= firstPair(mode) && pair <= lastPair(mode);
                // Eight colours: pair 0 is black on black through the default colours.
                EXPECT_TRUE(initialised || (mode == ColourMode::Eight && pair == 0)) << pair;
                if (seenColours.insert({colours.foreground, colours.background}).second) {
                    EXPECT_TRUE(seenPairs.insert(pair).second) << "pair " << pair << " shared";
                }
            }
        }
        EXPECT_EQ(seenPairs.size(), mode == ColourMode::Sixteen ? 128u : 64u);
    }
    EXPECT_EQ(lastPair(ColourMode::Sixteen), 128);  // needs 129 pairs
    EXPECT_EQ(lastPair(ColourMode::Eight), 63);     // fits the 64 of screen and linux
}

}  // namespace
