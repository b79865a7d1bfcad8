#include <gtest/gtest.h>

#include <string>

#include "tui/toolkit_fixture.h"

namespace zk {
namespace {

using namespace zk::test;

// A frame row: the left character, n copies of the middle one, the right one.
std::string frameRow(const char* left, const char* middle, int n, const char* right) {
    return std::string(left) + repeat(middle, n) + right;
}

void expectAttrs(const ScreenModel& m, int column, int row, int length, std::uint8_t attr) {
    for (int c = column; c < column + length; ++c) {
        EXPECT_EQ(m.cell(c, row).attr, attr) << "column " << c << " row " << row;
    }
}

// The level-0 frame of (x1, y1)-(x2, y2) with a blank interior.
void expectFramedWindow(const ScreenModel& m, int x1, int y1, int x2, int y2) {
    const int n = x2 - x1 - 1;
    EXPECT_EQ(textOf(m, x1, y1, n + 2), frameRow("╔", "═", n, "╗"));
    for (int row = y1 + 1; row < y2; ++row) {
        EXPECT_EQ(textOf(m, x1, row, n + 2), frameRow("║", " ", n, "║")) << "row " << row;
    }
    EXPECT_EQ(textOf(m, x1, y2, n + 2), frameRow("╚", "═", n, "╝"));
    for (int row = y1; row <= y2; ++row) expectAttrs(m, x1, row, n + 2, FrameAttr);
}

TEST(ColourSchemes, EachSchemeGivesItsAttributeWhateverColoursCameBefore) {
    using S = ColourScheme;
    const std::pair<ColourScheme, std::uint8_t> table[] = {
        {S::Plain, PlainAttr}, {S::Active, ActiveAttr}, {S::Heading, HeadingAttr}, {S::Frame, FrameAttr},
        {S::Value, ValueAttr}, {S::Alert, AlertAttr},   {S::Highlight, HighlightAttr},
    };
    for (auto [scheme, attr] : table) {
        HeadlessConsole con;
        Toolkit tk(con);
        con.setColours(3, 5);
        tk.setScheme(scheme);
        EXPECT_EQ(con.model().attribute(), attr) << "scheme " << static_cast<int>(scheme);
        EXPECT_EQ(schemeAttribute(scheme), attr) << "scheme " << static_cast<int>(scheme);
    }
}

TEST(ColourSchemes, ANumberAboveSixChangesNothing) {
    for (int scheme : {7, 8, 200, 255}) {
        HeadlessConsole con;
        Toolkit tk(con);
        con.setColours(3, 5);
        // Values beyond the seven schemes, as a damaged byte would give them.
        tk.setScheme(static_cast<ColourScheme>(scheme));
        EXPECT_EQ(con.model().attribute(), 0x53) << "scheme " << scheme;
        EXPECT_EQ(schemeAttribute(static_cast<ColourScheme>(scheme)), 0) << "scheme " << scheme;
    }
}

TEST(OpenWindow, TitleBoxGrowsInFourFramesOf30Ms) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(28, 8, 52, 14, ""_cp852);

    EXPECT_EQ(con.waits(), (std::vector<int>{30, 30, 30, 30}));
    EXPECT_EQ(con.now(), 120);
    ASSERT_EQ(con.screensAtWaits().size(), 4u);

    // Level 3 is flat: its bottom border is written over its top border.
    const ScreenModel& level3 = con.screensAtWaits()[0];
    EXPECT_EQ(textOf(level3, 31, 11, 19), frameRow("╚", "═", 17, "╝"));
    expectAttrs(level3, 31, 11, 19, FrameAttr);
    EXPECT_EQ(level3.cell(30, 11).attr, 0x07);  // untouched
    EXPECT_EQ(textOf(level3, 31, 10, 19), blanks(19));
    EXPECT_EQ(level3.cell(31, 10).attr, 0x07);

    // Level 2 covers level 3 with its blank interior.
    const ScreenModel& level2 = con.screensAtWaits()[1];
    EXPECT_EQ(textOf(level2, 30, 10, 21), frameRow("╔", "═", 19, "╗"));
    EXPECT_EQ(textOf(level2, 30, 11, 21), frameRow("║", " ", 19, "║"));
    EXPECT_EQ(textOf(level2, 30, 12, 21), frameRow("╚", "═", 19, "╝"));

    expectFramedWindow(con.model(), 28, 8, 52, 14);
    // No title: the cursor ends at x1 + dw div 2 of the top row, in Heading.
    EXPECT_EQ(con.model().cursorColumn(), 40);
    EXPECT_EQ(con.model().cursorRow(), 8);
    EXPECT_EQ(con.model().attribute(), HeadingAttr);
    EXPECT_EQ(tk.originColumn(), 28);
    EXPECT_EQ(tk.originRow(), 8);
}

TEST(OpenWindow, TitleStandsCentredOnTheTopBorderWithABlankEachSide) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(3, 2, 30, 10, "Versenynap"_cp852);

    EXPECT_EQ(con.waits().size(), 5u);  // kmax = 4
    EXPECT_EQ(con.now(), 150);
    EXPECT_EQ(con.text(3, 2, 7), frameRow("╔", "═", 6, ""));
    EXPECT_EQ(con.text(10, 2, 12), " Versenynap ");
    expectAttrs(con.model(), 10, 2, 12, HeadingAttr);
    EXPECT_EQ(con.text(22, 2, 9), frameRow("", "═", 8, "╗"));
    expectAttrs(con.model(), 3, 2, 7, FrameAttr);
    expectAttrs(con.model(), 22, 2, 9, FrameAttr);
    EXPECT_EQ(con.model().cursorColumn(), 22);
    EXPECT_EQ(con.model().cursorRow(), 2);
    EXPECT_EQ(con.model().attribute(), HeadingAttr);
    for (int row = 3; row <= 9; ++row) EXPECT_EQ(con.text(3, row, 28), frameRow("║", " ", 26, "║"));
    EXPECT_EQ(con.text(3, 10, 28), frameRow("╚", "═", 26, "╝"));
}

TEST(OpenWindow, MainWindowTakesTwelveFramesAnd360Ms) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    constexpr Cp852View title = "Zerkam 15 kiértékelés (csak olvasás)"_cp852;
    tk.openWindow(1, 1, 80, 24, title);

    EXPECT_EQ(con.waits(), std::vector<int>(12, 30));
    EXPECT_EQ(con.now(), 360);
    // 38 characters with the blanks: 40 - 19 = offset 20, column 21.
    EXPECT_EQ(con.text(21, 1, 38), " Zerkam 15 kiértékelés (csak olvasás) ");
    EXPECT_EQ(con.text(1, 1, 20), frameRow("╔", "═", 19, ""));
    EXPECT_EQ(con.text(59, 1, 22), frameRow("", "═", 21, "╗"));
    for (int row = 2; row <= 23; ++row) EXPECT_EQ(con.rowText(row), frameRow("║", " ", 78, "║"));
    EXPECT_EQ(con.rowText(24), frameRow("╚", "═", 78, "╝"));
    // The innermost level of 80 x 24 is the flat frame of level 11.
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 12, 12, 58), frameRow("╔", "═", 56, "╗"));
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 12, 13, 58), frameRow("╚", "═", 56, "╝"));
}

TEST(OpenWindow, BorderRowsTouchWhenTheInnermostLevelIsTwoRowsHigh) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(20, 5, 40, 12, ""_cp852);  // dw 20, dh 7: kmax 3, dh - 6 = 1
    ASSERT_EQ(con.screensAtWaits().size(), 4u);
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 23, 8, 15), frameRow("╔", "═", 13, "╗"));
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 23, 9, 15), frameRow("╚", "═", 13, "╝"));
    expectFramedWindow(con.model(), 20, 5, 40, 12);
}

TEST(OpenWindow, NarrowWindowTakesItsDepthFromTheWidthAndPutsCornersSideBySide) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(10, 5, 15, 15, ""_cp852);  // dw 5 < dh 10: kmax 2

    ASSERT_EQ(con.screensAtWaits().size(), 3u);
    const ScreenModel& level2 = con.screensAtWaits()[0];
    EXPECT_EQ(textOf(level2, 11, 7, 4), " ╔╗ ");
    for (int row = 8; row <= 12; ++row) EXPECT_EQ(textOf(level2, 11, row, 4), " ║║ ") << "row " << row;
    EXPECT_EQ(textOf(level2, 11, 13, 4), " ╚╝ ");
    EXPECT_EQ(level2.cell(11, 7).attr, 0x07);
    EXPECT_EQ(level2.cell(12, 6).attr, 0x07);

    const ScreenModel& level1 = con.screensAtWaits()[1];
    EXPECT_EQ(textOf(level1, 11, 6, 4), "╔══╗");
    for (int row = 7; row <= 13; ++row) EXPECT_EQ(textOf(level1, 11, row, 4), "║  ║") << "row " << row;
    EXPECT_EQ(textOf(level1, 11, 14, 4), "╚══╝");
    expectFramedWindow(con.model(), 10, 5, 15, 15);
}

TEST(OpenWindow, InnermostLevelWithNegativeInteriorWidthStillShowsOnlyTheCorners) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(10, 5, 14, 15, ""_cp852);  // dw 4: kmax 2, n = -1
    ASSERT_EQ(con.screensAtWaits().size(), 3u);
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 11, 7, 4), " ╔╗ ");
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 11, 10, 4), " ║║ ");
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 11, 13, 4), " ╚╝ ");
    expectFramedWindow(con.model(), 10, 5, 14, 15);
}

TEST(CloseWindow, MainWindowKeepsWhatLiesBeyondTheSeventyEightBlanks) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    tk.openWindow(1, 1, 80, 24, "Cim"_cp852);
    con.clearEvents();
    con.clearKept();
    tk.closeWindow(1, 1, 80, 24);

    EXPECT_EQ(con.waits(), std::vector<int>(12, 30));
    ASSERT_EQ(con.screensAtWaits().size(), 12u);
    // First frame: level 0 redrawn with a blank interior, the title gone.
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 1, 1, 80), frameRow("╔", "═", 78, "╗"));
    // Second frame: level 0 blanked over 78 columns, level 1 shown.
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 1, 1, 80), blanks(78) + "═╗");
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 1, 2, 80), " " + frameRow("╔", "═", 76, "╗") + "║");

    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(con.text(1, row, 78), blanks(78)) << "row " << row;
        expectAttrs(con.model(), 1, row, 80, FrameAttr);
    }
    EXPECT_EQ(con.text(79, 1, 2), "═╗");
    for (int row = 2; row <= 23; ++row) EXPECT_EQ(con.text(79, row, 2), " ║") << "row " << row;
    EXPECT_EQ(con.text(79, 24, 2), "═╝");
    EXPECT_EQ(con.model().attribute(), FrameAttr);
    EXPECT_EQ(tk.originColumn(), 1);
    EXPECT_EQ(tk.originRow(), 1);
}

TEST(CloseWindow, FrameShrinksLevelByLevelAndLeavesTheRectangleBlank) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    con.gotoXY(27, 8);
    con.write("x"_cp852);
    con.gotoXY(53, 14);
    con.write("y"_cp852);
    tk.openWindow(28, 8, 52, 14, "Cim"_cp852);
    con.clearKept();
    con.clearEvents();
    tk.closeWindow(28, 8, 52, 14);

    EXPECT_EQ(con.waits(), (std::vector<int>{30, 30, 30, 30}));
    ASSERT_EQ(con.screensAtWaits().size(), 4u);
    expectFramedWindow(con.screensAtWaits()[0], 28, 8, 52, 14);
    // Level 0 blanked, level 1 framed.
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 28, 8, 25), blanks(25));
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 28, 9, 25), " " + frameRow("╔", "═", 21, "╗") + " ");
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 28, 13, 25), " " + frameRow("╚", "═", 21, "╝") + " ");
    // Level 3 is flat and alone on row 11.
    EXPECT_EQ(textOf(con.screensAtWaits()[3], 28, 11, 25), blanks(3) + frameRow("╚", "═", 17, "╝") + blanks(3));
    EXPECT_EQ(textOf(con.screensAtWaits()[3], 28, 10, 25), blanks(25));

    for (int row = 8; row <= 14; ++row) {
        EXPECT_EQ(con.text(28, row, 25), blanks(25)) << "row " << row;
        expectAttrs(con.model(), 28, row, 25, FrameAttr);
    }
    EXPECT_EQ(con.charAt(27, 8), 'x');
    EXPECT_EQ(con.charAt(53, 14), 'y');
    EXPECT_EQ(con.model().attribute(), FrameAttr);
}

TEST(WriteAt, OffsetsAddToTheCornerOfTheWindowOpenedLast) {
    HeadlessConsole con;
    Toolkit tk(con);
    tk.openWindow(33, 2, 78, 23, "Csapat"_cp852);
    tk.writeAt(3, 2, "abc"_cp852, ColourScheme::Value);
    EXPECT_EQ(con.text(36, 4, 3), "abc");
    expectAttrs(con.model(), 36, 4, 3, ValueAttr);
    EXPECT_EQ(con.model().cursorColumn(), 39);
    EXPECT_EQ(con.model().cursorRow(), 4);
    EXPECT_EQ(con.model().attribute(), ValueAttr);
}

TEST(WriteAt, AfterClosingAnyWindowOffsetsCountFromTheScreenCorner) {
    HeadlessConsole con;
    Toolkit tk(con);
    tk.openWindow(1, 1, 80, 24, ""_cp852);
    tk.openWindow(33, 2, 78, 23, ""_cp852);
    tk.closeWindow(33, 2, 78, 23);
    tk.writeAt(2, 24, "kulcs"_cp852, ColourScheme::Alert);
    EXPECT_EQ(con.text(3, 25, 5), "kulcs");
    expectAttrs(con.model(), 3, 25, 5, AlertAttr);
    tk.writeAt(0, 0, "q"_cp852, ColourScheme::Plain);
    EXPECT_EQ(con.charAt(1, 1), 'q');
}

TEST(WriteAt, InitToolkitPutsTheOriginBackToTheScreenCorner) {
    HeadlessConsole con;
    Toolkit tk(con);
    tk.openWindow(33, 2, 78, 23, ""_cp852);
    tk.initToolkit();
    EXPECT_EQ(tk.originColumn(), 1);
    EXPECT_EQ(tk.originRow(), 1);
    tk.writeAt(4, 5, "z"_cp852, ColourScheme::Plain);
    EXPECT_EQ(con.charAt(5, 6), 'z');
}

TEST(WriteAt, OffTheScreenAnEmptyTextOnlySetsTheColours) {
    HeadlessConsole con;
    Toolkit tk(con);
    con.gotoXY(5, 5);
    const std::string before = con.screenText();
    tk.writeAt(100, 0, ""_cp852, ColourScheme::Highlight);
    EXPECT_EQ(con.screenText(), before);
    EXPECT_EQ(con.attrAt(5, 5), 0x07);
    EXPECT_EQ(con.model().cursorColumn(), 5);
    EXPECT_EQ(con.model().cursorRow(), 5);
    EXPECT_EQ(con.model().attribute(), HighlightAttr);
}

TEST(WriteAt, OffTheScreenATextIsWrittenWhereTheCursorStands) {
    HeadlessConsole con;
    Toolkit tk(con);
    con.gotoXY(5, 5);
    tk.writeAt(0, 30, "ab"_cp852, ColourScheme::Heading);
    EXPECT_EQ(con.text(5, 5, 2), "ab");
    expectAttrs(con.model(), 5, 5, 2, HeadingAttr);
}

}  // namespace
}  // namespace zk
