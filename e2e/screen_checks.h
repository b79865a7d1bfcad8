#pragma once
// Checks of what a person sees in a tmux pane: texts with their PC colours,
// frames, the status line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/texts.h"
#include "support/tmux_session.h"

namespace zk::test {

using Grid = std::vector<std::vector<TmuxCell>>;

inline constexpr int Black = 0, LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightRed = 12, Yellow = 14,
                     White = 15;

inline std::string textAt(const Grid& g, int column, int row, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out += g[row - 1][c - 1].text;
    return out;
}

// Text and PC colours of a run of cells.
inline void expectRun(const Grid& g, int column, int row, const std::string& text, int pcFg, int pcBg) {
    const int length = utf8Length(text);
    EXPECT_EQ(textAt(g, column, row, length), text) << "at " << column << "," << row;
    for (int c = column; c < column + length; ++c) {
        const TmuxCell& cell = g[row - 1][c - 1];
        EXPECT_EQ(cell.foreground, ansiOfPcColour(pcFg)) << "foreground at " << c << "," << row;
        EXPECT_EQ(cell.background, ansiOfPcColour(pcBg)) << "background at " << c << "," << row;
    }
}

// A frame with its corners and edges in Frame colours (light blue on black),
// leaving out the title's cells on the top edge.
inline void expectFrame(const Grid& g, int x1, int y1, int x2, int y2, int titleStart = 0, int titleLength = 0) {
    expectRun(g, x1, y1, "╔", LightBlue, Black);
    expectRun(g, x2, y1, "╗", LightBlue, Black);
    expectRun(g, x1, y2, "╚", LightBlue, Black);
    expectRun(g, x2, y2, "╝", LightBlue, Black);
    for (int x = x1 + 1; x < x2; ++x) {
        if (x < titleStart || x >= titleStart + titleLength) expectRun(g, x, y1, "═", LightBlue, Black);
        expectRun(g, x, y2, "═", LightBlue, Black);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        expectRun(g, x1, y, "║", LightBlue, Black);
        expectRun(g, x2, y, "║", LightBlue, Black);
    }
}

inline void expectStatusLine(const Grid& g) {
    expectRun(g, 2, 25, "Zerkam 15 kiértékelés", DarkGrey, Black);
    expectRun(g, 69, 25, "2002.07.29.", DarkGrey, Black);
}

// The title and closing box (28, 8)-(52, 14).
inline void expectTitleBox(const Grid& g) {
    expectFrame(g, 28, 8, 52, 14);
    expectRun(g, 36, 9, "Zerkam 15", White, Black);
    expectRun(g, 41, 13, "2002.07.29.", DarkGrey, Black);
    for (int row = 10; row <= 12; ++row) expectRun(g, 29, row, std::string(23, ' '), LightBlue, Black);
}

// " Zerkam 15 kiértékelés (csak olvasás) " is 38 wide: it starts at
// 1 + 79 div 2 - 19 = 21.
inline void expectMainWindow(const Grid& g) {
    expectFrame(g, 1, 1, 80, 24, 21, 38);
    expectRun(g, 21, 1, " Zerkam 15 kiértékelés (csak olvasás) ", White, Black);
}

inline bool rowIsBlank(const Grid& g, int row) { return textAt(g, 1, row, 80) == std::string(80, ' '); }

// The viewer on the bundled demo competition.
inline std::vector<std::string> demoCommand() { return {ZK_BINARY_DIR "/zerkam15", ZK_SOURCE_DIR "/examples/"}; }

// Waits until the title box stands still, then presses the key that ends it.
inline void passTitleBox(TmuxSession& s) {
    ASSERT_TRUE(s.waitFor("2002.07.29.")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    s.sendKeys("Enter");
}

}  // namespace zk::test
