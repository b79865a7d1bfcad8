// Curses key results to PC key codes, key by key.

#include "tui/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "tui/console.h"
#include "tui/terminal/curses_wide.h"

namespace {

using zk::terminal::decodeKey;
using zk::terminal::DecodedKey;
using Action = DecodedKey::Action;

struct KeyCase {
    const char* name;
    bool isKeyCode;
    std::uint32_t value;
    DecodedKey expected;
};

DecodedKey one(int code) { return {Action::Keys, {code, 0}, 1}; }
DecodedKey ext(int scan) { return {Action::Keys, {0, scan}, 2}; }
DecodedKey act(Action a) { return {a, {0, 0}, 0}; }

TEST(KeyDecoder, FunctionKeysBecomeZeroAndTheScanCode) {
    const KeyCase cases[] = {
        {"Up", true, KEY_UP, ext(72)},
        {"Down", true, KEY_DOWN, ext(80)},
        {"Left", true, KEY_LEFT, ext(75)},
        {"Right", true, KEY_RIGHT, ext(77)},
        {"Home", true, KEY_HOME, ext(71)},
        {"End", true, KEY_END, ext(79)},
        {"PgUp", true, KEY_PPAGE, ext(73)},
        {"PgDn", true, KEY_NPAGE, ext(81)},
        {"Ins", true, KEY_IC, ext(82)},
        {"Del", true, KEY_DC, ext(83)},
        {"F1", true, static_cast<std::uint32_t>(KEY_F(1)), ext(59)},
        {"F2", true, static_cast<std::uint32_t>(KEY_F(2)), ext(60)},
        {"F10", true, static_cast<std::uint32_t>(KEY_F(10)), ext(68)},
        {"keypad 7", true, KEY_A1, ext(71)},
        {"keypad 9", true, KEY_A3, ext(73)},
        {"keypad 1", true, KEY_C1, ext(79)},
        {"keypad 3", true, KEY_C3, ext(81)},
        {"Find", true, KEY_FIND, ext(71)},
        {"Select", true, KEY_SELECT, ext(79)},
        {"Shift-Tab", true, KEY_BTAB, ext(15)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, EditingKeysBecomeTheirPcCodes) {
    const KeyCase cases[] = {
        {"KEY_BACKSPACE", true, KEY_BACKSPACE, one(8)},
        {"DEL byte", false, 127, one(8)},
        {"Ctrl-H", false, 8, one(8)},
        {"CR", false, 13, one(13)},
        {"LF", false, 10, one(13)},
        {"KEY_ENTER", true, KEY_ENTER, one(13)},
        {"Tab", false, 9, one(9)},
        {"Esc", false, 27, one(27)},
        {"Ctrl-A", false, 1, one(1)},
        {"Ctrl-S", false, 19, one(19)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, TypedCharactersBecomeTheirCodePage852Byte) {
    const KeyCase cases[] = {
        {"a", false, U'a', one('a')},
        {"space", false, U' ', one(' ')},
        {"~", false, U'~', one('~')},
        {"á", false, U'á', one(0xA0)},
        {"é", false, U'é', one(0x82)},
        {"ő", false, U'ő', one(0x8B)},
        {"ű", false, U'ű', one(0xFB)},
        {"Ő", false, U'Ő', one(0x8A)},
        {"Ű", false, U'Ű', one(0xEB)},
        {"Ö", false, U'Ö', one(0x99)},
        {"§ (printable byte, not 0x15)", false, U'§', one(0xF5)},
        {"no-break space", false, 0xA0, one(0xFF)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, KeysWithoutAPcCodeAreIgnored) {
    const KeyCase cases[] = {
        {"euro sign", false, U'€', act(Action::Ignore)},
        {"emoji", false, 0x1F600, act(Action::Ignore)},
        {"smiley glyph (control byte 1)", false, U'☺', act(Action::Ignore)},
        {"house glyph (byte 0x7F)", false, U'⌂', act(Action::Ignore)},
        {"Ctrl-Space", false, 0, act(Action::Ignore)},
        {"F11", true, static_cast<std::uint32_t>(KEY_F(11)), act(Action::Ignore)},
        {"mouse", true, KEY_MOUSE, act(Action::Ignore)},
        {"keypad 5", true, KEY_B2, act(Action::Ignore)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, ControlKeysOfTheTerminal) {
    const KeyCase cases[] = {
        {"Ctrl-C", false, 3, act(Action::Interrupt)},
        {"Ctrl-Z", false, 26, act(Action::Suspend)},
        {"resize", true, KEY_RESIZE, act(Action::Resize)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

}  // namespace
