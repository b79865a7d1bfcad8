// The states of the fields being edited, without a console: key sequences
// fed code by code, and the state and end they leave.

#include "tui/field_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/keys.h"

namespace zk {
namespace {

using namespace zk::test;

// The codes of a script: ext(scan) becomes 0 and the scan code.
std::vector<int> codesOf(const std::vector<int>& keys) {
    std::vector<int> codes;
    for (int k : keys) {
        if (k < 0) {
            codes.push_back(key::Extended);
            codes.push_back(-k - 1);
        } else {
            codes.push_back(k);
        }
    }
    return codes;
}

std::vector<int> typed(const char* utf8) {
    std::vector<int> keys;
    for (char ch : cp(utf8).bytes()) keys.push_back(static_cast<unsigned char>(ch));
    return keys;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const int Left = ext(key::Left), Right = ext(key::Right), Home = ext(key::Home), End = ext(key::End),
          Del = ext(key::Del);

// Feeds the codes one by one; every code before the last must leave the
// field editing, and a key is incomplete exactly after the 0 of an
// extended key.
FieldEdit::Step feed(FieldEdit edit, const std::vector<int>& keys, const std::string& name) {
    const std::vector<int> codes = codesOf(keys);
    FieldEdit::Step step{edit};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool scanCode = step.state.scanCodeNext();
        step = step.state.onKey(codes[i]);
        EXPECT_EQ(step.complete(), scanCode || codes[i] != key::Extended) << name << " code " << i;
        if (i + 1 < codes.size()) {
            EXPECT_EQ(step.end, FieldEnd::None) << name << " code " << i;
        }
    }
    return step;
}

TEST(FieldEditState, TheStart) {
    const FieldEdit edit("abcdefgh"_cp852, 5);
    EXPECT_EQ(edit.width(), 5);
    EXPECT_EQ(edit.pos(), 1);
    EXPECT_EQ(edit.text().bytes(), "abcde");
    EXPECT_EQ(edit.passed().bytes(), "abcdefgh");
    EXPECT_EQ(edit.remembered(), '\0');
    EXPECT_FALSE(edit.scanCodeNext());
    EXPECT_EQ(FieldEdit("ab"_cp852, 4).text().bytes(), "ab  ");
    EXPECT_EQ(FieldEdit("ab"_cp852, 0).text().bytes(), "");
}

TEST(FieldEditState, KeySequences) {
    struct Case {
        const char* name;
        int width;
        const char* value;  // UTF-8
        std::vector<int> keys;
        const char* text;   // the value area after the keys, UTF-8
        int pos;
        char remembered;
    };
    const Case cases[] = {
        {"no key", 6, "ab", {}, "ab    ", 1, '\0'},
        {"typing overwrites and moves on", 6, "abcdef", typed("XY"), "XYcdef", 3, 'Y'},
        {"the last position is typed over", 3, "", typed("abcd"), "abd", 3, 'd'},
        {"accented letters", 18, "", typed("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"), "áéíóöőúüűÁÉÍÓÖŐÚÜŰ", 18, '\xEB'},
        {"digits, blank and signs", 16, "", typed("1 -_/,@?+*()^:\\"), "1 -_/,@?+*()^:\\ ", 16, '\\'},
        {"refused characters change nothing", 6, "ab", typed("!#$%&;=\"[]{}ä"), "ab    ", 1, '\0'},
        {"a refused character keeps the remembered u", 8, "", typed("u!."), "utca    ", 6, '.'},
        {"u. in width 8", 8, "", typed("u."), "utca    ", 6, '.'},
        {"full stops after utca are ignored", 8, "", typed("u..."), "utca    ", 6, '.'},
        {"a letter after utca, then a stop", 8, "", typed("u.x."), "utca x. ", 8, 'x'},
        {"u. in width 4 drops the blank", 4, "", typed("u."), "utca", 4, '.'},
        {"u. that does not fit is a stop", 3, "", typed("u."), "u. ", 3, 'u'},
        {"and the next stop too", 3, "", typed("u.."), "u..", 3, 'u'},
        {"t. becomes tér", 8, "", typed("t."), "tér     ", 5, '.'},
        {"t. in width 3 drops the blank", 3, "", typed("t."), "tér", 3, '.'},
        {"t. in width 2 is a stop", 2, "", typed("t."), "t.", 2, 't'},
        {"upper-case U does not expand", 8, "", typed("U."), "U.      ", 3, 'U'},
        {"a first stop is a stop", 8, "", typed("."), ".       ", 2, '\0'},
        {"the expansion goes where the cursor stands", 8, "", typed("u") + std::vector<int>{Left} + typed("."),
         "tca     ", 5, '.'},
        {"Backspace at 1", 6, "abc", {key::Backspace}, "abc   ", 1, '\0'},
        {"Backspace blanks the position before", 6, "abcdef", {Right, Right, key::Backspace}, "a cdef", 2, '\0'},
        {"Backspace keeps the remembered u", 8, "", typed("u") + std::vector<int>{key::Backspace} + typed("."),
         "tca     ", 5, '.'},
        {"Del pulls the rest to the left", 6, "abcdef", {Right, Right, Del}, "abdef ", 3, '\0'},
        {"Del on the last position", 6, "abcdef", {End, Del}, "abcde ", 6, '\0'},
        {"Left at 1", 6, "", {Left}, "      ", 1, '\0'},
        {"Right stops at the width", 2, "", {Right, Right, Right}, "  ", 2, '\0'},
        {"Home", 6, "abc", {Right, Right, Home}, "abc   ", 1, '\0'},
        {"End after three letters", 8, "abc", {End}, "abc     ", 4, '\0'},
        {"End with the last but one set", 8, "abcdefg", {End}, "abcdefg ", 8, '\0'},
        {"End in a blank field", 8, "", {End}, "        ", 1, '\0'},
        {"a scan code is never typed", 6, "",
         {ext('a'), ext('.'), ext(key::Up), ext(key::Enter), ext(key::Tab), ext(key::Esc), ext(key::Backspace)},
         "      ", 1, '\0'},
    };
    for (const Case& c : cases) {
        const FieldEdit::Step step = feed(FieldEdit(cp(c.value), c.width), c.keys, c.name);
        EXPECT_EQ(step.end, FieldEnd::None) << c.name;
        EXPECT_EQ(cp852::toUtf8(step.state.text()), c.text) << c.name;
        EXPECT_EQ(step.state.pos(), c.pos) << c.name;
        EXPECT_EQ(step.state.remembered(), c.remembered) << c.name;
        EXPECT_EQ(step.state.passed(), cp(c.value)) << c.name;
    }
}

// replaceOnFirstType: the first character typed on position 1 before the
// text has changed blanks the area; a field whose text was changed, or a
// character typed elsewhere, behaves as without the option.
TEST(FieldEditState, TypingFromTheFirstColumnReplacesTheText) {
    struct Case {
        const char* name;
        int width;
        const char* value;  // UTF-8
        std::vector<int> keys;
        const char* text;   // the value area after the keys, UTF-8
        int pos;
    };
    const Case cases[] = {
        {"a shorter name over a longer one", 20, "Vincze Lőrinc", typed("Teszt Elek"), "Teszt Elek          ", 11},
        {"no key leaves the text", 8, "abc", {}, "abc     ", 1},
        {"moving away and back keeps it armed", 8, "abc", std::vector<int>{Right, Home} + typed("X"), "X       ", 2},
        {"a character typed elsewhere overwrites only itself", 8, "abcdef", std::vector<int>{Right} + typed("X"),
         "aXcdef  ", 3},
        {"after one character the rest is typed over", 8, "abcdef", typed("XY"), "XY      ", 3},
        {"Backspace disarms it", 8, "abcdef", std::vector<int>{End, key::Backspace, Home} + typed("X"), "Xbcde   ", 2},
        {"Del disarms it", 8, "abcdef", std::vector<int>{Del} + typed("X"), "Xcdef   ", 2},
        {"a full stop first replaces too", 8, "abc", typed("."), ".       ", 2},
        {"u. first expands in the blanked area", 8, "abcdefgh", typed("u."), "utca    ", 6},
        {"a refused character changes nothing and keeps it armed", 8, "abc", typed("!X"), "X       ", 2},
        {"a new value in a time field", 8, "00:00:00", typed("8:30"), "8:30    ", 5},
    };
    for (const Case& c : cases) {
        const FieldEdit::Step step =
            feed(FieldEdit(cp(c.value), c.width, FieldEditOptions{true}), c.keys, c.name);
        EXPECT_EQ(step.end, FieldEnd::None) << c.name;
        EXPECT_EQ(cp852::toUtf8(step.state.text()), c.text) << c.name;
        EXPECT_EQ(step.state.pos(), c.pos) << c.name;
        EXPECT_EQ(step.state.passed(), cp(c.value)) << c.name;
    }
    // Without the option the old tail stays, as in the viewer.
    const FieldEdit::Step plain = feed(FieldEdit(cp("Vincze Lőrinc"), 20), typed("Teszt Elek"), "plain");
    EXPECT_EQ(cp852::toUtf8(plain.state.text()), "Teszt Elekinc       ");
}

TEST(FieldEditState, EndingKeysAndTheirResults) {
    struct Case {
        const char* name;
        int width;
        const char* value;
        std::vector<int> keys;  // the last one ends the edit
        FieldEnd end;
        const char* result;
        const char* text;  // the area as it stands at the end
    };
    const Case cases[] = {
        {"Enter at once fills", 5, "abc", {key::Enter}, FieldEnd::Enter, "abc  ", "abc  "},
        {"Enter at once cuts", 4, "abcdefgh", {key::Enter}, FieldEnd::Enter, "abcd", "abcd"},
        {"Enter after typing", 4, "ab", typed("xy") + std::vector<int>{key::Enter}, FieldEnd::Enter, "xy  ", "xy  "},
        {"Tab gives the value as passed, whole", 4, "abcdefgh", typed("x") + std::vector<int>{key::Tab},
         FieldEnd::Tab, "abcdefgh", "xbcd"},
        {"Esc gives the value as passed, whole", 4, "abcdefgh", typed("x") + std::vector<int>{key::Esc},
         FieldEnd::Escape, "abcdefgh", "xbcd"},
        {"Esc after an extended key", 4, "ab", {Right, key::Esc}, FieldEnd::Escape, "ab", "ab  "},
    };
    for (const Case& c : cases) {
        const FieldEdit::Step step = feed(FieldEdit(cp(c.value), c.width), c.keys, c.name);
        EXPECT_EQ(step.end, c.end) << c.name;
        EXPECT_TRUE(step.complete()) << c.name;
        EXPECT_EQ(cp852::toUtf8(step.result()), c.result) << c.name;
        EXPECT_EQ(cp852::toUtf8(step.state.text()), c.text) << c.name;
    }
}

TEST(FieldEditState, AKeyLeavesTheStateItWasGivenAsItWas) {
    const FieldEdit start("ab"_cp852, 4);
    const FieldEdit::Step typedX = start.onKey('x');
    const FieldEdit::Step extended = start.onKey(key::Extended);
    EXPECT_EQ(typedX.state.text().bytes(), "xb  ");
    EXPECT_TRUE(extended.state.scanCodeNext());
    EXPECT_EQ(start.text().bytes(), "ab  ");
    EXPECT_EQ(start.pos(), 1);
    EXPECT_FALSE(start.scanCodeNext());
}

TEST(FlagEditState, KeySequences) {
    struct Case {
        const char* name;
        bool value;
        std::vector<int> codes;  // one code is one key
        FieldEnd end;
        bool shown;   // the value after the keys
        bool result;  // once ended
    };
    const Case cases[] = {
        {"no key", true, {}, FieldEnd::None, true, true},
        {"three blanks from yes", true, {' ', ' ', ' ', key::Enter}, FieldEnd::Enter, false, false},
        {"three blanks from no", false, {' ', ' ', ' ', key::Enter}, FieldEnd::Enter, true, true},
        {"plus", false, {'+', key::Enter}, FieldEnd::Enter, true, true},
        {"minus", true, {'-', key::Enter}, FieldEnd::Enter, false, false},
        {"plus on yes", true, {'+', key::Enter}, FieldEnd::Enter, true, true},
        {"other keys do nothing", false, {'y', 'n', '1', key::Backspace, key::Enter}, FieldEnd::Enter, false, false},
        {"Tab gives the value as passed", true, {'-', key::Tab}, FieldEnd::Tab, false, true},
        {"Esc gives the value as passed", false, {'+', key::Esc}, FieldEnd::Escape, true, false},
        {"the 0 of an extended key does nothing", false, {key::Extended}, FieldEnd::None, false, false},
        {"its scan code is an ordinary key", false, {key::Extended, ' '}, FieldEnd::None, true, true},
        {"scan code 13 is Enter", true, {key::Extended, '-', key::Extended, key::Enter}, FieldEnd::Enter, false,
         false},
        {"scan code 27 is Esc", true, {'-', key::Extended, key::Esc}, FieldEnd::Escape, false, true},
    };
    for (const Case& c : cases) {
        FlagEdit::Step step{FlagEdit(c.value)};
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            step = step.state.onKey(c.codes[i]);
            if (i + 1 < c.codes.size()) {
                EXPECT_EQ(step.end, FieldEnd::None) << c.name << " code " << i;
            }
        }
        EXPECT_EQ(step.end, c.end) << c.name;
        EXPECT_EQ(step.state.value(), c.shown) << c.name;
        EXPECT_EQ(step.state.passed(), c.value) << c.name;
        if (c.end != FieldEnd::None) {
            EXPECT_EQ(step.result(), c.result) << c.name;
        }
    }
}

TEST(FieldTexts, TheAreaAndTheSign) {
    EXPECT_EQ(fieldText("12"_cp852, 8).bytes(), "12      ");
    EXPECT_EQ(fieldText("abcdefghij"_cp852, 4).bytes(), "abcd");
    EXPECT_EQ(fieldText("abc"_cp852, 0).bytes(), "");
    EXPECT_EQ(fieldText(""_cp852, 3).bytes(), "   ");
    EXPECT_EQ(flagSign(true).bytes(), "+");
    EXPECT_EQ(flagSign(false).bytes(), "-");
}

}  // namespace
}  // namespace zk
