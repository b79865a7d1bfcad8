// The SVG picture of a screen, on small screens written for each case: the
// colours of the PC palette, the background runs of a row, the text runs
// with a position per cell, the frame and control glyphs of code page 852,
// and the escaping of XML's own characters.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screenshots/svg_picture.h"
#include "tui/screen_model.h"

namespace zk::screenshots {
namespace {

// The elements of a document whose tag starts with `start` ("<rect", "<text"),
// each up to the end of its line.
std::vector<std::string> elements(const std::string& svg, const std::string& start) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while ((at = svg.find(start, at)) != std::string::npos) {
        const std::size_t end = svg.find('\n', at);
        found.push_back(svg.substr(at, end - at));
        at = end;
    }
    return found;
}

std::vector<std::string> rectsOfRow(const std::string& svg, int row) {
    std::vector<std::string> found;
    const std::string y = "y=\"" + std::to_string((row - 1) * 16) + "\"";
    for (const std::string& rect : elements(svg, "<rect")) {
        if (rect.find(y) != std::string::npos) found.push_back(rect);
    }
    return found;
}

ScreenModel screenWith(int column, int row, Cp852View text, int foreground, int background) {
    ScreenModel screen;
    screen.setColours(foreground, background);
    screen.gotoXY(column, row);
    screen.write(text);
    return screen;
}

TEST(SvgPicture, IsAnEightyByTwentyFiveCellPictureWithItsTitle) {
    const std::string svg = svgOfScreen(ScreenModel{}, "Zerkam 15 <main> & \"menu\"");
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "width=\"720\" height=\"400\" viewBox=\"0 0 720 400\"",
                        0),
              0u);
    EXPECT_NE(svg.find("<title>Zerkam 15 &lt;main&gt; &amp; &quot;menu&quot;</title>"), std::string::npos);
    EXPECT_NE(svg.find("font-family=\"Consolas, 'Lucida Console', 'DejaVu Sans Mono', monospace\""),
              std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    // A blank screen: one black rectangle per row, no text.
    const std::vector<std::string> rects = elements(svg, "<rect");
    ASSERT_EQ(rects.size(), 25u);
    EXPECT_EQ(rects[0], "<rect x=\"0\" y=\"0\" width=\"720\" height=\"16\" fill=\"#000000\"/>");
    EXPECT_EQ(rects[24], "<rect x=\"0\" y=\"384\" width=\"720\" height=\"16\" fill=\"#000000\"/>");
    EXPECT_TRUE(elements(svg, "<text").empty());
}

struct ColourCase {
    int colour;
    const char* rgb;  // the VGA's
};

const ColourCase kColours[] = {
    {0, "#000000"},  {1, "#0000AA"},  {2, "#00AA00"},  {3, "#00AAAA"},  {4, "#AA0000"},  {5, "#AA00AA"},
    {6, "#AA5500"},  {7, "#AAAAAA"},  {8, "#555555"},  {9, "#5555FF"},  {10, "#55FF55"}, {11, "#55FFFF"},
    {12, "#FF5555"}, {13, "#FF55FF"}, {14, "#FFFF55"}, {15, "#FFFFFF"},
};

TEST(SvgPicture, ForegroundsAreTheSixteenPcColours) {
    for (const ColourCase& c : kColours) {
        // On a blue background, so that black text is drawn too.
        const std::string svg = svgOfScreen(screenWith(1, 1, "X"_cp852, c.colour, 1), "");
        const std::vector<std::string> texts = elements(svg, "<text");
        ASSERT_EQ(texts.size(), 1u) << c.colour;
        EXPECT_EQ(texts[0], "<text x=\"0\" y=\"12\" fill=\"" + std::string(c.rgb) + "\">X</text>") << c.colour;
    }
}

TEST(SvgPicture, BackgroundsAreTheEightDarkPcColours) {
    for (const ColourCase& c : kColours) {
        if (c.colour > 7) break;
        ScreenModel screen;
        screen.setColours(15, c.colour);
        screen.clearScreen();
        const std::vector<std::string> rects = rectsOfRow(svgOfScreen(screen, ""), 24);
        ASSERT_EQ(rects.size(), 1u) << c.colour;
        EXPECT_EQ(rects[0], "<rect x=\"0\" y=\"368\" width=\"720\" height=\"16\" fill=\"" + std::string(c.rgb) + "\"/>")
            << c.colour;
    }
}

TEST(SvgPicture, EqualBackgroundsOfARowAreOneRectangle) {
    ScreenModel screen = screenWith(10, 3, "abcde"_cp852, 7, 4);  // columns 10..14 on red
    screen.setColours(15, 1);
    screen.gotoXY(15, 3);
    screen.write("  "_cp852);  // 15..16 on blue, touching the red run
    screen.setColours(14, 1);
    screen.write("z"_cp852);  // 17 on blue too, another foreground
    const std::string svg = svgOfScreen(screen, "");
    const std::vector<std::string> expected{
        "<rect x=\"0\" y=\"32\" width=\"81\" height=\"16\" fill=\"#000000\"/>",
        "<rect x=\"81\" y=\"32\" width=\"45\" height=\"16\" fill=\"#AA0000\"/>",
        "<rect x=\"126\" y=\"32\" width=\"27\" height=\"16\" fill=\"#0000AA\"/>",
        "<rect x=\"153\" y=\"32\" width=\"567\" height=\"16\" fill=\"#000000\"/>",
    };
    EXPECT_EQ(rectsOfRow(svg, 3), expected);
    EXPECT_EQ(elements(svg, "<rect").size(), 24u + 4u);
}

TEST(SvgPicture, TextRunsHaveAPositionPerCellAndEndAtBlanksAndColourChanges) {
    ScreenModel screen = screenWith(3, 2, "ab  cd"_cp852, 8, 0);
    screen.setColours(14, 0);
    screen.write("ef"_cp852);
    const std::vector<std::string> expected{
        "<text x=\"18 27\" y=\"28\" fill=\"#555555\">ab</text>",
        "<text x=\"54 63\" y=\"28\" fill=\"#555555\">cd</text>",
        "<text x=\"72 81\" y=\"28\" fill=\"#FFFF55\">ef</text>",
    };
    EXPECT_EQ(elements(svgOfScreen(screen, ""), "<text"), expected);
}

struct GlyphCase {
    const char* bytes;  // code page 852
    const char* drawn;  // UTF-8, escaped
};

TEST(SvgPicture, CharactersAreThoseOfCodePage852Escaped) {
    const GlyphCase cases[] = {
        {"\xC9\xCD\xBB", "╔═╗"},                 // a frame's top
        {"\xBA\xC8\xBC", "║╚╝"},                 // and the rest of it
        {"\x8B\xFB\xA0", "őűá"},                 // Hungarian letters
        {"\x01\x07\x1F\x7F", "☺•▼⌂"},            // control bytes as their PC glyphs
        {"a<b&c>d", "a&lt;b&amp;c&gt;d"},        // XML's own characters
        {"\x9E", "×"},                           // the disqualification mark
    };
    for (const GlyphCase& c : cases) {
        const std::string svg = svgOfScreen(screenWith(1, 1, Cp852View::fromBytes(c.bytes), 7, 0), "");
        const std::vector<std::string> texts = elements(svg, "<text");
        ASSERT_EQ(texts.size(), 1u) << c.drawn;
        const std::size_t open = texts[0].find('>') + 1;
        EXPECT_EQ(texts[0].substr(open, texts[0].size() - open - 7), c.drawn);
    }
}

TEST(SvgPicture, ByteZeroIsABlankCell) {
    ScreenModel screen = screenWith(1, 1, Cp852View::fromBytes(std::string_view("a\0b", 3)), 7, 0);
    const std::vector<std::string> expected{
        "<text x=\"0\" y=\"12\" fill=\"#AAAAAA\">a</text>",
        "<text x=\"18\" y=\"12\" fill=\"#AAAAAA\">b</text>",
    };
    EXPECT_EQ(elements(svgOfScreen(screen, ""), "<text"), expected);
}

}  // namespace
}  // namespace zk::screenshots
