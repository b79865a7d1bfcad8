#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tui/toolkit_fixture.h"

namespace zk {
namespace {

using namespace zk::test;

Cp852Text cp852(const char* utf8) { return cp852::fromUtf8(utf8); }

// ---- Shown only ---------------------------------------------------------

TEST(EditFieldShown, LabelAndBlankInPlainThenTheValueFilledToTheWidth) {
    HeadlessConsole con;
    Toolkit tk(con);
    const Cp852Text result = tk.editField(2, 11, "Pontfogás:"_cp852, 8, "12"_cp852, false);

    EXPECT_EQ(result.bytes(), "12      ");
    // Offsets 2..12 and 13..20 from origin (1, 1): columns 3..13 and 14..21.
    EXPECT_EQ(con.text(3, 12, 11), "Pontfogás: ");
    for (int c = 3; c <= 13; ++c) EXPECT_EQ(con.attrAt(c, 12), PlainAttr) << "column " << c;
    EXPECT_EQ(con.text(14, 12, 8), "12      ");
    for (int c = 14; c <= 21; ++c) EXPECT_EQ(con.attrAt(c, 12), ValueAttr) << "column " << c;
    EXPECT_EQ(con.attrAt(22, 12), 0x07);
    EXPECT_EQ(con.model().cursorColumn(), 22);
    EXPECT_EQ(con.model().attribute(), ValueAttr);
    EXPECT_TRUE(con.events().empty());  // no key read
}

TEST(EditFieldShown, EmptyLabelStillWritesOneBlank) {
    HeadlessConsole con;
    Toolkit tk(con);
    con.gotoXY(22, 1);
    con.write("#"_cp852);
    EXPECT_EQ(tk.editField(21, 0, ""_cp852, 3, "ab"_cp852, false).bytes(), "ab ");
    EXPECT_EQ(con.charAt(22, 1), ' ');
    EXPECT_EQ(con.attrAt(22, 1), PlainAttr);
    EXPECT_EQ(con.text(23, 1, 3), "ab ");
    EXPECT_EQ(con.attrAt(23, 1), ValueAttr);
}

TEST(EditFieldShown, WidthZeroWritesTheLabelAloneAndReturnsAnEmptyText) {
    HeadlessConsole con;
    Toolkit tk(con);
    EXPECT_EQ(tk.editField(2, 3, "Név:"_cp852, 0, "abc"_cp852, false).bytes(), "");
    EXPECT_EQ(con.text(3, 4, 6), "Név:  ");
    EXPECT_EQ(con.attrAt(8, 4), 0x07);
    // The cursor stands at offset x + L + 1 in Value colours.
    EXPECT_EQ(con.model().cursorColumn(), 1 + 2 + 4 + 1);
    EXPECT_EQ(con.model().cursorRow(), 4);
    EXPECT_EQ(con.model().attribute(), ValueAttr);
}

TEST(EditFieldShown, LongerValueIsShownAndReturnedCutToTheWidth) {
    HeadlessConsole con;
    Toolkit tk(con);
    EXPECT_EQ(tk.editField(0, 0, ""_cp852, 4, "abcdefghij"_cp852, false).bytes(), "abcd");
    EXPECT_EQ(con.text(1, 1, 7), " abcd  ");
}

TEST(EditFieldShown, OffsetsCountFromTheWindowOpenedLast) {
    HeadlessConsole con;
    Toolkit tk(con);
    tk.openWindow(33, 2, 78, 13, ""_cp852);
    tk.editField(2, 3, "Kapitány:"_cp852, 4, "Bo"_cp852, false);
    EXPECT_EQ(con.text(35, 5, 14), "Kapitány: Bo  ");
}

// ---- Editing -------------------------------------------------------------

// The field of the editing cases: label "Név:" at offsets (2, 3), so its
// value area starts at column 1 + 2 + 4 + 1 = 8 of row 4, position p at
// column 7 + p.
constexpr int AreaColumn = 8;

struct EditRun {
    Cp852Text result;
    int posAtLastKey = 0;        // cursor position when the last key was read
    std::string areaAtLastKey;   // the value area then (UTF-8)
    std::uint8_t attrAtLastKey = 0;
};

EditRun runEdit(HeadlessConsole& con, Toolkit& tk, int width, Cp852View value, const std::vector<int>& keys) {
    EditRun run;
    pushKeys(con, keys);
    con.beforeKeyRead = [&] {
        run.posAtLastKey = con.model().cursorColumn() - AreaColumn + 1;
        run.areaAtLastKey = con.text(AreaColumn, 4, width);
        run.attrAtLastKey = con.attrAt(AreaColumn, 4);
    };
    run.result = tk.editField(2, 3, "Név:"_cp852, width, value, true);
    con.beforeKeyRead = nullptr;
    return run;
}

std::vector<int> typed(const char* utf8) {
    std::vector<int> keys;
    for (char ch : cp852::fromUtf8(utf8).bytes()) keys.push_back(static_cast<unsigned char>(ch));
    return keys;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const int Left = ext(key::Left), Right = ext(key::Right), Home = ext(key::Home), End = ext(key::End),
          Del = ext(key::Del);

TEST(EditField, KeysEndedWithEnter) {
    struct Case {
        const char* name;
        int width;
        const char* value;  // UTF-8
        std::vector<int> keys;  // Enter follows
        const char* result;     // UTF-8, width characters
        int pos;                // cursor position when Enter was read
    };
    const Case cases[] = {
        {"Enter at once fills", 5, "abc", {}, "abc  ", 1},
        {"Enter at once cuts", 5, "abcdefgh", {}, "abcde", 1},
        {"nine characters in eight", 8, "", typed("abcdefghi"), "abcdefgi", 8},
        {"typing overwrites", 8, "abcdefgh", typed("XY"), "XYcdefgh", 3},
        {"letters digits blank", 10, "", typed("Zerkam 15"), "Zerkam 15 ", 10},
        {"accented letters", 20, "", typed("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"), "áéíóöőúüűÁÉÍÓÖŐÚÜŰ  ", 19},
        {"signs", 16, "", typed("-_/,@?+*()^:\\"), "-_/,@?+*()^:\\   ", 14},
        {"ignored characters", 8, "", typed("!#$%&;=\"'[]{}<>|~`äč"), "        ", 1},
        // Full stops and expansions.
        {"u. becomes utca", 20, "", typed("u."), "utca                ", 6},
        {"further full stop ignored", 20, "", typed("u.."), "utca                ", 6},
        {"x. after utca", 20, "", typed("u..x."), "utca x.             ", 8},
        {"utca twice", 20, "", typed("u.u."), "utca utca           ", 11},
        {"utca over old text", 8, "abcdefgh", typed("u."), "utca fgh", 6},
        {"utca in width 5", 5, "", typed("u."), "utca ", 5},
        {"utca in width 4 drops the blank", 4, "", typed("u."), "utca", 4},
        {"u. in width 3 is a plain stop", 3, "", typed("u."), "u. ", 3},
        {"u.. in width 3", 3, "", typed("u.."), "u..", 3},
        {"u. in width 2", 2, "", typed("u."), "u.", 2},
        {"t. becomes ter", 20, "", typed("t."), "tér                 ", 5},
        {"t. in width 3", 3, "", typed("t."), "tér", 3},
        {"t. in width 2 is a plain stop", 2, "", typed("t."), "t.", 2},
        {"first key a full stop", 20, "", typed("."), ".                   ", 2},
        {"stop after another letter", 20, "", typed("ux."), "ux.                 ", 4},
        {"expansion at the cursor", 20, "", typed("u") + std::vector<int>{Left} + typed("."),
         "tca                 ", 5},
        {"Backspace keeps the remembered u", 20, "", typed("u") + std::vector<int>{key::Backspace} +
         typed("."), "tca                 ", 5},
        // Cursor movement and deletion.
        {"Backspace at 1", 8, "abc", {key::Backspace}, "abc     ", 1},
        {"Backspace at 5", 8, "abcdef", {Right, Right, Right, Right, key::Backspace}, "abc ef  ", 4},
        {"Del at 3", 6, "abcdef", {Right, Right, Del}, "abdef ", 3},
        {"Del at the last position", 6, "abcdef", {End, Del}, "abcde ", 6},
        {"End after three letters", 8, "abc", {End}, "abc     ", 4},
        {"End with inner blank", 8, "a  b", {End}, "a  b    ", 5},
        {"End with the last but one set", 8, "abcdefg", {End}, "abcdefg ", 8},
        {"End in a blank field", 8, "", {End}, "        ", 1},
        {"Home", 8, "abc", {End, Home}, "abc     ", 1},
        {"Right stops at the width", 3, "", {Right, Right, Right, Right, Right}, "   ", 3},
        {"Left stops at 1", 8, "", {Left, Right, Right, Left}, "        ", 2},
        {"other extended keys do nothing", 8, "ab",
         {Right, Right, ext(key::Up), ext(key::Down), ext(key::PgUp), ext(key::PgDn), ext(key::Ins), ext(key::F1),
          ext(key::Backspace), ext(key::Tab), ext(key::Esc), ext(key::Enter), ext('.'), ext('a')},
         "ab      ", 3},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        EditRun run = runEdit(con, tk, c.width, cp852(c.value), c.keys + std::vector<int>{key::Enter});
        EXPECT_EQ(cp852::toUtf8(run.result), c.result) << c.name;
        EXPECT_EQ(run.posAtLastKey, c.pos) << c.name;
        EXPECT_EQ(run.attrAtLastKey, ActiveAttr) << c.name;
        // Enter draws the result in Value colours.
        EXPECT_EQ(con.text(AreaColumn, 4, c.width), c.result) << c.name;
        EXPECT_EQ(con.attrAt(AreaColumn, 4), ValueAttr) << c.name;
        EXPECT_EQ(con.model().attribute(), ValueAttr) << c.name;
        EXPECT_EQ(con.pendingKeys(), 0u) << c.name;
    }
}

TEST(EditField, LabelStaysInPlainWhileTheAreaIsEditedInActive) {
    HeadlessConsole con;
    Toolkit tk(con);
    std::uint8_t labelAttr = 0, areaAttr = 0, lastAreaAttr = 0;
    std::string area;
    con.beforeKeyRead = [&] {
        labelAttr = con.attrAt(3, 4);
        areaAttr = con.attrAt(AreaColumn, 4);
        lastAreaAttr = con.attrAt(AreaColumn + 5, 4);
        area = con.text(AreaColumn, 4, 6);
    };
    con.pushKey(key::Enter);
    tk.editField(2, 3, "Név:"_cp852, 6, "Bo"_cp852, true);
    EXPECT_EQ(labelAttr, PlainAttr);
    EXPECT_EQ(areaAttr, ActiveAttr);
    EXPECT_EQ(lastAreaAttr, ActiveAttr);
    EXPECT_EQ(area, "Bo    ");
}

TEST(EditField, TabRedrawsTheValueAsPassedOverTheStartOfTheArea) {
    HeadlessConsole con;
    Toolkit tk(con);
    EditRun run = runEdit(con, tk, 8, "ab"_cp852, typed("wxyz") + std::vector<int>{key::Tab});
    EXPECT_EQ(run.result.bytes(), "ab");
    EXPECT_EQ(con.text(AreaColumn, 4, 8), "abyz    ");
    EXPECT_EQ(con.attrAt(AreaColumn, 4), ValueAttr);
    EXPECT_EQ(con.attrAt(AreaColumn + 1, 4), ValueAttr);
    for (int p = 3; p <= 8; ++p) EXPECT_EQ(con.attrAt(AreaColumn + p - 1, 4), ActiveAttr) << "position " << p;
    // The cursor goes back to the position it had, in Value colours.
    EXPECT_EQ(con.model().cursorColumn(), AreaColumn + 4);
    EXPECT_EQ(con.model().attribute(), ValueAttr);
}

TEST(EditField, TabReturnsALongerValueWholeAndDrawsItWhole) {
    HeadlessConsole con;
    Toolkit tk(con);
    EditRun run = runEdit(con, tk, 4, "abcdefghij"_cp852, typed("x") + std::vector<int>{key::Tab});
    EXPECT_EQ(run.result.bytes(), "abcdefghij");
    EXPECT_EQ(con.text(AreaColumn, 4, 10), "abcdefghij");
    EXPECT_EQ(con.attrAt(AreaColumn + 9, 4), ValueAttr);
}

TEST(EditField, EscReturnsTheValueAsPassedAndLeavesTheEditedArea) {
    HeadlessConsole con;
    Toolkit tk(con);
    EditRun run = runEdit(con, tk, 8, "ab"_cp852, typed("wx") + std::vector<int>{key::Esc});
    EXPECT_EQ(run.result.bytes(), "ab");
    EXPECT_EQ(con.text(AreaColumn, 4, 8), "wx      ");
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(con.attrAt(AreaColumn + p - 1, 4), ActiveAttr) << "position " << p;
    EXPECT_EQ(con.model().cursorColumn(), AreaColumn + 2);
    EXPECT_EQ(con.model().attribute(), ActiveAttr);
}

TEST(EditField, EscReturnsALongerValueWhole) {
    HeadlessConsole con;
    Toolkit tk(con);
    EXPECT_EQ(runEdit(con, tk, 4, "abcdefghij"_cp852, {key::Esc}).result.bytes(), "abcdefghij");
    EXPECT_EQ(con.text(AreaColumn, 4, 5), "abcd ");
}

TEST(EditField, ExtendedEscIsNoCancel) {
    HeadlessConsole con;
    Toolkit tk(con);
    EditRun run = runEdit(con, tk, 4, "ab"_cp852, typed("x") + std::vector<int>{ext(key::Esc), ext(key::Tab), key::Enter});
    EXPECT_EQ(run.result.bytes(), "xb  ");
}

// ---- Flag field ----------------------------------------------------------

// "Kész:" at offsets (2, 3): the sign at offset 8, column 9 of row 4.
constexpr int SignColumn = 9;

TEST(EditFlag, ShownOnlyWritesThePlusOrMinusInValue) {
    for (bool value : {true, false}) {
        HeadlessConsole con;
        Toolkit tk(con);
        EXPECT_EQ(tk.editFlag(2, 3, "Kész:"_cp852, value, false), value);
        EXPECT_EQ(con.text(3, 4, 7), value ? "Kész: +" : "Kész: -");
        EXPECT_EQ(con.attrAt(3, 4), PlainAttr);
        EXPECT_EQ(con.attrAt(8, 4), PlainAttr);
        EXPECT_EQ(con.attrAt(SignColumn, 4), ValueAttr);
        EXPECT_EQ(con.model().attribute(), ValueAttr);
        EXPECT_TRUE(con.events().empty());
    }
}

TEST(EditFlag, Keys) {
    struct Case {
        const char* name;
        bool value;
        std::vector<int> keys;  // the whole script
        bool result;
        const char* sign;     // the sign left on the screen
        std::uint8_t attr;    // and its colours
        std::size_t keyReads;
    };
    const Case cases[] = {
        {"three blanks from yes", true, {' ', ' ', ' ', key::Enter}, false, "-", ValueAttr, 4},
        {"three blanks from no", false, {' ', ' ', ' ', key::Enter}, true, "+", ValueAttr, 4},
        {"plus", false, {'+', key::Enter}, true, "+", ValueAttr, 2},
        {"minus", true, {'-', key::Enter}, false, "-", ValueAttr, 2},
        {"plus twice", true, {'+', '+', key::Enter}, true, "+", ValueAttr, 3},
        {"other keys", false, {'y', '1', key::Backspace, 'n', key::Enter}, false, "-", ValueAttr, 5},
        {"Enter at once", true, {key::Enter}, true, "+", ValueAttr, 1},
        {"Tab", true, {'-', key::Tab}, true, "+", ValueAttr, 2},
        {"Esc", true, {'-', key::Esc}, true, "-", ActiveAttr, 2},
        // One code per pass: the 0 does nothing, the scan code is a key of its own.
        {"extended Down", false, {ext(key::Down), key::Enter}, false, "-", ValueAttr, 3},
        {"extended scan code 27 is Esc", true, {'-', ext(key::Esc)}, true, "-", ActiveAttr, 3},
        {"extended scan code 13 is Enter", false, {' ', ext(key::Enter)}, true, "+", ValueAttr, 3},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        pushKeys(con, c.keys);
        std::size_t reads = 0;
        bool activeAtEveryRead = true;
        con.beforeKeyRead = [&] {
            ++reads;
            activeAtEveryRead = activeAtEveryRead && con.attrAt(SignColumn, 4) == ActiveAttr;
        };
        EXPECT_EQ(tk.editFlag(2, 3, "Kész:"_cp852, c.value, true), c.result) << c.name;
        EXPECT_EQ(con.text(SignColumn, 4, 1), c.sign) << c.name;
        EXPECT_EQ(con.attrAt(SignColumn, 4), c.attr) << c.name;
        EXPECT_EQ(con.model().attribute(), c.attr) << c.name;
        EXPECT_EQ(reads, c.keyReads) << c.name;
        EXPECT_TRUE(activeAtEveryRead) << c.name;
        EXPECT_EQ(con.pendingKeys(), 0u) << c.name;
    }
}

}  // namespace
}  // namespace zk
