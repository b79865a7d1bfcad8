// Curses key results to PC key codes, key by key.

#include "tui/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "support/decoded_keys.h"
#include "tui/console.h"
#include "tui/terminal/curses_wide.h"

namespace {

using zk::terminal::decodeKey;
using zk::backend::DecodedKey;
using Action = DecodedKey::Action;

struct KeyCase {
    const char* name;
    bool isKeyCode;
    std::uint32_t value;
    DecodedKey expected;
};

using zk::test::decodedAction;
using zk::test::decodedCode;
using zk::test::decodedExtended;

TEST(KeyDecoder, FunctionKeysBecomeZeroAndTheScanCode) {
    const KeyCase cases[] = {
        {"Up", true, KEY_UP, decodedExtended(72)},
        {"Down", true, KEY_DOWN, decodedExtended(80)},
        {"Left", true, KEY_LEFT, decodedExtended(75)},
        {"Right", true, KEY_RIGHT, decodedExtended(77)},
        {"Home", true, KEY_HOME, decodedExtended(71)},
        {"End", true, KEY_END, decodedExtended(79)},
        {"PgUp", true, KEY_PPAGE, decodedExtended(73)},
        {"PgDn", true, KEY_NPAGE, decodedExtended(81)},
        {"Ins", true, KEY_IC, decodedExtended(82)},
        {"Del", true, KEY_DC, decodedExtended(83)},
        {"F1", true, static_cast<std::uint32_t>(KEY_F(1)), decodedExtended(59)},
        {"F2", true, static_cast<std::uint32_t>(KEY_F(2)), decodedExtended(60)},
        {"F10", true, static_cast<std::uint32_t>(KEY_F(10)), decodedExtended(68)},
        {"keypad 7", true, KEY_A1, decodedExtended(71)},
        {"keypad 9", true, KEY_A3, decodedExtended(73)},
        {"keypad 1", true, KEY_C1, decodedExtended(79)},
        {"keypad 3", true, KEY_C3, decodedExtended(81)},
        {"Find", true, KEY_FIND, decodedExtended(71)},
        {"Select", true, KEY_SELECT, decodedExtended(79)},
        {"Shift-Tab", true, KEY_BTAB, decodedExtended(15)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, EditingKeysBecomeTheirPcCodes) {
    const KeyCase cases[] = {
        {"KEY_BACKSPACE", true, KEY_BACKSPACE, decodedCode(8)},
        {"DEL byte", false, 127, decodedCode(8)},
        {"Ctrl-H", false, 8, decodedCode(8)},
        {"CR", false, 13, decodedCode(13)},
        {"LF", false, 10, decodedCode(13)},
        {"KEY_ENTER", true, KEY_ENTER, decodedCode(13)},
        {"Tab", false, 9, decodedCode(9)},
        {"Esc", false, 27, decodedCode(27)},
        {"Ctrl-A", false, 1, decodedCode(1)},
        {"Ctrl-S", false, 19, decodedCode(19)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, TypedCharactersBecomeTheirCodePage852Byte) {
    const KeyCase cases[] = {
        {"a", false, U'a', decodedCode('a')},
        {"space", false, U' ', decodedCode(' ')},
        {"~", false, U'~', decodedCode('~')},
        {"á", false, U'á', decodedCode(0xA0)},
        {"é", false, U'é', decodedCode(0x82)},
        {"ő", false, U'ő', decodedCode(0x8B)},
        {"ű", false, U'ű', decodedCode(0xFB)},
        {"Ő", false, U'Ő', decodedCode(0x8A)},
        {"Ű", false, U'Ű', decodedCode(0xEB)},
        {"Ö", false, U'Ö', decodedCode(0x99)},
        {"§ (printable byte, not 0x15)", false, U'§', decodedCode(0xF5)},
        {"no-break space", false, 0xA0, decodedCode(0xFF)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, KeysWithoutAPcCodeAreIgnored) {
    const KeyCase cases[] = {
        {"euro sign", false, U'€', decodedAction(Action::Ignore)},
        {"emoji", false, 0x1F600, decodedAction(Action::Ignore)},
        {"smiley glyph (control byte 1)", false, U'☺', decodedAction(Action::Ignore)},
        {"house glyph (byte 0x7F)", false, U'⌂', decodedAction(Action::Ignore)},
        {"Ctrl-Space", false, 0, decodedAction(Action::Ignore)},
        {"F11", true, static_cast<std::uint32_t>(KEY_F(11)), decodedAction(Action::Ignore)},
        {"mouse", true, KEY_MOUSE, decodedAction(Action::Ignore)},
        {"keypad 5", true, KEY_B2, decodedAction(Action::Ignore)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

TEST(KeyDecoder, ControlKeysOfTheTerminal) {
    const KeyCase cases[] = {
        {"Ctrl-C", false, 3, decodedAction(Action::Interrupt)},
        {"Ctrl-Z", false, 26, decodedAction(Action::Suspend)},
        {"resize", true, KEY_RESIZE, decodedAction(Action::Resize)},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeKey(c.isKeyCode, c.value), c.expected) << c.name;
}

}  // namespace
