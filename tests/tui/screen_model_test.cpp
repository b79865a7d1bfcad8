#include <gtest/gtest.h>

#include "tui/headless_console.h"

namespace zk {
namespace {

TEST(ScreenModel, WritesWrapAtTheRightEdgeOfTheScreen) {
    HeadlessConsole con;
    con.gotoXY(79, 3);
    con.write("abc"_cp852);
    EXPECT_EQ(con.charAt(79, 3), 'a');
    EXPECT_EQ(con.charAt(80, 3), 'b');
    EXPECT_EQ(con.charAt(1, 4), 'c');
    EXPECT_EQ(con.model().cursorColumn(), 2);
    EXPECT_EQ(con.model().cursorRow(), 4);
}

TEST(ScreenModel, PlacementOffTheScreenIsIgnoredAndCounted) {
    HeadlessConsole con;
    con.gotoXY(10, 5);
    long expected = 0;
    for (auto [c, r] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}, {255, 255}}) {
        con.gotoXY(c, r);
        EXPECT_EQ(con.model().cursorColumn(), 10);
        EXPECT_EQ(con.model().cursorRow(), 5);
        EXPECT_EQ(con.model().ignoredPlacements(), ++expected);
    }
    // The four corners are on the screen.
    for (auto [c, r] : {std::pair{1, 1}, {80, 1}, {1, 25}, {80, 25}}) con.gotoXY(c, r);
    EXPECT_EQ(con.model().ignoredPlacements(), expected);
}

TEST(ScreenModel, BackgroundKeepsItsLowThreeBits) {
    HeadlessConsole con;
    con.setColours(8, 8);
    EXPECT_EQ(con.model().attribute(), 0x08);
    con.setColours(14, 7);
    EXPECT_EQ(con.model().attribute(), 0x7E);
    con.write("x"_cp852);
    EXPECT_EQ(con.attrAt(1, 1), 0x7E);
}

TEST(ScreenModel, OutputRegionConfinesAndScrolls) {
    HeadlessConsole con;
    con.gotoXY(1, 1);
    con.write("outside"_cp852);
    con.setOutputRegion(34, 3, 77, 5);
    EXPECT_EQ(con.model().cursorColumn(), 34);
    EXPECT_EQ(con.model().cursorRow(), 3);
    for (Cp852View line : {"one"_cp852, "two"_cp852, "three"_cp852, "four"_cp852}) {
        con.write(line);
        con.endLine();
    }
    // Four lines ended in a three-row region: "one" and "two" scrolled away.
    EXPECT_EQ(con.text(34, 3, 5), "three");
    EXPECT_EQ(con.text(34, 4, 4), "four");
    EXPECT_EQ(con.text(34, 5, 4), "    ");
    EXPECT_EQ(con.text(1, 1, 7), "outside");
    EXPECT_EQ(con.model().cursorRow(), 5);
    // A region above the screen's last row scrolls within the screen.
    EXPECT_EQ(con.model().scrollsPastTheScreen(), 0);
}

TEST(ScreenModel, OutputPastTheLastRowScrollsTheScreenAndIsCounted) {
    HeadlessConsole con;
    con.gotoXY(79, 25);
    con.write("a"_cp852);  // column 79 of row 25, where the status line ends
    EXPECT_EQ(con.model().scrollsPastTheScreen(), 0);
    // The last cell leaves the cursor nowhere on the screen to go: every row
    // moves up at once.
    con.write("b"_cp852);
    EXPECT_EQ(con.model().scrollsPastTheScreen(), 1);
    EXPECT_EQ(con.text(79, 24, 2), "ab");
    EXPECT_EQ(con.model().cursorColumn(), 1);
    EXPECT_EQ(con.model().cursorRow(), 25);
    con.endLine();
    EXPECT_EQ(con.model().scrollsPastTheScreen(), 2);
}

TEST(HeadlessConsole, RecordsWaitsTonesAndKeysOnTheVirtualClock) {
    HeadlessConsole con;
    con.pushKey('a');
    con.wait(30);
    con.toneOn(300);
    con.wait(300);
    con.toneOff();
    EXPECT_EQ(con.readKey(), 'a');
    EXPECT_EQ(con.now(), 330);
    std::vector<ConsoleEvent> expected = {
        {ConsoleEvent::Kind::Wait, 0, 30},      {ConsoleEvent::Kind::ToneOn, 30, 300},
        {ConsoleEvent::Kind::Wait, 30, 300},    {ConsoleEvent::Kind::ToneOff, 330, 0},
        {ConsoleEvent::Kind::KeyRead, 330, 'a'},
    };
    EXPECT_EQ(con.events(), expected);
    EXPECT_THROW(con.readKey(), KeysExhausted);
}

}  // namespace
}  // namespace zk
