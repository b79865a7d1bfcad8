#include <gtest/gtest.h>

#include <string>

#include "tui/toolkit_fixture.h"

namespace zk {
namespace {

using namespace zk::test;

const std::string kStatus = "ABCDEFGHIJ";                               // L = 10
const std::string kMessage = "Nem tudom megnyitni a 15korvex.dat-ot";  // 37 characters
// The same texts for the toolkit (ASCII: the same bytes).
const Cp852Text kStatusText = Cp852Text::fromBytes(kStatus);
const Cp852Text kMessageText = Cp852Text::fromBytes(kMessage);

// Row 25 with the status text from column 1. Column 80 keeps its first
// colours: no step writes it (a write there would scroll the screen).
void prepareStatusRow(HeadlessConsole& con, Cp852View status) {
    con.gotoXY(1, 25);
    con.write(status);
}

TEST(ShowMessage, SlidesStatusOutMessageThroughAndStatusBack) {
    ASSERT_EQ(kMessage.size(), 37u);
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    prepareStatusRow(con, kStatusText);
    con.pushKey('x');
    std::string atKeyRead;
    std::uint8_t messageAttr = 0;
    con.beforeKeyRead = [&] {
        atKeyRead = con.rowText(25);
        messageAttr = con.attrAt(23, 25);
    };

    const int key = tk.showMessage(25, kMessageText, kStatusText, ColourScheme::Alert);

    EXPECT_EQ(key, 'x');
    // 11 + 118 + 12 steps of 5 ms.
    EXPECT_EQ(con.waits(), std::vector<int>(141, 5));
    ASSERT_EQ(con.screensAtWaits().size(), 141u);

    // Phase 1: one column to the left per step, the trailing blank wiping.
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 1, 25, 11), "ABCDEFGHIJ ");
    EXPECT_EQ(textOf(con.screensAtWaits()[1], 1, 25, 11), "BCDEFGHIJ  ");
    EXPECT_EQ(textOf(con.screensAtWaits()[9], 1, 25, 11), "J          ");
    EXPECT_EQ(textOf(con.screensAtWaits()[10], 1, 25, 11), blanks(11));
    EXPECT_EQ(con.screensAtWaits()[10].cell(1, 25).attr, PlainAttr);

    // Phase 2: the message enters at the right edge (third step: column 79).
    EXPECT_EQ(con.screensAtWaits()[11].cell(1, 25).attr, AlertAttr);
    EXPECT_EQ(textOf(con.screensAtWaits()[13], 78, 25, 2), " N");
    // It stands with its first character on column 23 while the key is awaited.
    std::size_t keyReads = 0;
    for (const auto& e : con.events()) {
        if (e.kind == ConsoleEvent::Kind::KeyRead) {
            ++keyReads;
            EXPECT_EQ(e.at, (11 + 58) * 5);
        }
    }
    EXPECT_EQ(keyReads, 1u);
    EXPECT_EQ(atKeyRead, blanks(22) + kMessage + blanks(21));
    EXPECT_EQ(messageAttr, AlertAttr);
    // Its last steps leave at the left edge.
    EXPECT_EQ(textOf(con.screensAtWaits()[127], 1, 25, 3), "t  ");
    EXPECT_EQ(textOf(con.screensAtWaits()[128], 1, 25, 3), blanks(3));

    // Phase 3: the status text ends on columns 70 to 79.
    EXPECT_EQ(con.rowText(25), blanks(69) + kStatus + " ");
    EXPECT_EQ(con.attrAt(80, 25), 0x07);
    for (int c = 1; c <= 79; ++c) EXPECT_EQ(con.attrAt(c, 25), PlainAttr) << "column " << c;
    EXPECT_EQ(con.model().attribute(), PlainAttr);
}

TEST(ShowMessage, EmptyStatusTextTakesOneStepOutAndTwoBack) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    prepareStatusRow(con, "QQ"_cp852);
    con.pushKey(key::Enter);

    EXPECT_EQ(tk.showMessage(25, kMessageText, ""_cp852, ColourScheme::Alert), key::Enter);

    EXPECT_EQ(con.waits().size(), 1u + 118u + 2u);
    // Phase 1 writes one blank at column 1 and nothing else.
    EXPECT_EQ(textOf(con.screensAtWaits()[0], 1, 25, 3), " Q ");
    EXPECT_EQ(con.screensAtWaits()[0].cell(1, 25).attr, PlainAttr);
    EXPECT_EQ(con.rowText(25), blanks(80));
    EXPECT_EQ(con.model().attribute(), PlainAttr);
}

TEST(ShowMessage, StepCountsAndTheMomentOfTheKeyReadFollowTheTextLengths) {
    struct Case {
        std::size_t statusLength, messageLength;
        std::size_t steps;
        std::int64_t keyAt;
    };
    const Case cases[] = {
        {10, 37, 11 + 118 + 12, (11 + 58) * 5},
        {0, 37, 1 + 118 + 2, (1 + 58) * 5},
        {0, 0, 1 + 81 + 2, (1 + 39) * 5},
        // Moving texts are cut at 255 characters.
        {10, 200, 11 + 255 + 12, (11 + 126) * 5},
        {180, 5, 181 + 86 + 176, (181 + 42) * 5},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        con.pushKey('k');
        tk.showMessage(25, Cp852Text::fromBytes(std::string(c.messageLength, 'm')),
                       Cp852Text::fromBytes(std::string(c.statusLength, 's')), ColourScheme::Alert);
        EXPECT_EQ(con.waits().size(), c.steps) << "status " << c.statusLength << " message " << c.messageLength;
        EXPECT_EQ(con.totalWait(), static_cast<std::int64_t>(c.steps) * 5);
        for (const auto& e : con.events()) {
            if (e.kind == ConsoleEvent::Kind::KeyRead) {
                EXPECT_EQ(e.at, c.keyAt) << "status " << c.statusLength;
            }
        }
    }
}

TEST(ShowMessage, MessageLongerThanTheMovingTextIsCut) {
    HeadlessConsole con;
    Toolkit tk(con);
    std::string atKeyRead;
    con.beforeKeyRead = [&] { atKeyRead = con.text(1, 25, 79); };
    con.pushKey('k');
    tk.showMessage(25, Cp852Text::fromBytes(std::string(200, 'm')), kStatusText, ColourScheme::Alert);
    // Middle step 127 shows characters 127 to 205 of the moving text: all message.
    EXPECT_EQ(atKeyRead, std::string(79, 'm'));
    EXPECT_EQ(con.text(1, 25, 79), blanks(69) + kStatus);
}

TEST(ShowMessage, MessageUsesTheSchemePassed) {
    HeadlessConsole con;
    Toolkit tk(con);
    std::uint8_t attr = 0;
    con.beforeKeyRead = [&] { attr = con.attrAt(23, 25); };
    con.pushKey('k');
    tk.showMessage(25, kMessageText, kStatusText, ColourScheme::Highlight);
    EXPECT_EQ(attr, HighlightAttr);
    EXPECT_EQ(con.model().attribute(), PlainAttr);
}

TEST(ShowMessage, ExtendedKeyGivesZeroAndLeavesItsScanCodeForTheNextRead) {
    HeadlessConsole con;
    Toolkit tk(con);
    con.pushExtended(key::Del);
    EXPECT_EQ(tk.showMessage(25, kMessageText, kStatusText, ColourScheme::Alert), 0);
    EXPECT_EQ(con.pendingKeys(), 1u);
    EXPECT_EQ(con.readKey(), key::Del);
}

TEST(ShowMessage, WorksOnTheRowItIsGiven) {
    HeadlessConsole con;
    Toolkit tk(con);
    con.pushKey('k');
    tk.showMessage(3, kMessageText, kStatusText, ColourScheme::Alert);
    EXPECT_EQ(con.text(70, 3, 10), kStatus);
    EXPECT_EQ(con.rowText(25), blanks(80));
}

}  // namespace
}  // namespace zk
