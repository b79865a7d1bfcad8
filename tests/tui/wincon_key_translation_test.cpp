// Key events of the Windows console to PC key codes, event by event. The
// events are those the console reports for the keys (virtual key, scan code,
// character, control key state), as seen on Windows and under wine.

#include "tui/wincon/key_translation.h"

#include <gtest/gtest.h>

namespace zk::backend {
// Failures show the action and the codes.
void PrintTo(const DecodedKey& key, std::ostream* out) {
    *out << "action " << static_cast<int>(key.action) << ", " << key.count << " codes " << key.codes[0] << " "
         << key.codes[1];
}
}  // namespace zk::backend

namespace {

using zk::wincon::KeyEventFields;
using zk::wincon::translateKey;
using zk::backend::DecodedKey;
using Action = DecodedKey::Action;
namespace vk = zk::wincon::vk;
namespace state = zk::wincon::state;

struct KeyCase {
    const char* name;
    KeyEventFields event;
    DecodedKey expected;
};

KeyEventFields down(std::uint16_t virtualKey, std::uint16_t scan, char16_t ch, std::uint32_t controlState = 0) {
    return {true, 1, virtualKey, scan, ch, controlState};
}
KeyEventFields up(std::uint16_t virtualKey, std::uint16_t scan, char16_t ch, std::uint32_t controlState = 0) {
    return {false, 1, virtualKey, scan, ch, controlState};
}

DecodedKey one(int code) { return {Action::Keys, {code, 0}, 1}; }
DecodedKey ext(int scan) { return {Action::Keys, {0, scan}, 2}; }
DecodedKey act(Action a) { return {a, {0, 0}, 0}; }

constexpr std::uint32_t AltGr = state::RightAlt | state::LeftCtrl;

template <std::size_t N>
void check(const KeyCase (&cases)[N]) {
    for (const auto& c : cases) EXPECT_EQ(translateKey(c.event), c.expected) << c.name;
}

TEST(WinconKeyTranslation, ExtendedKeysBecomeZeroAndTheScanCode) {
    const KeyCase cases[] = {
        {"Up", down(vk::Up, 72, 0, state::Enhanced), ext(72)},
        {"Down", down(vk::Down, 80, 0, state::Enhanced), ext(80)},
        {"Left", down(vk::Left, 75, 0, state::Enhanced), ext(75)},
        {"Right", down(vk::Right, 77, 0, state::Enhanced), ext(77)},
        {"Home", down(vk::Home, 71, 0, state::Enhanced), ext(71)},
        {"End", down(vk::End, 79, 0, state::Enhanced), ext(79)},
        {"PgUp", down(vk::Prior, 73, 0, state::Enhanced), ext(73)},
        {"PgDn", down(vk::Next, 81, 0, state::Enhanced), ext(81)},
        {"Ins", down(vk::Insert, 82, 0, state::Enhanced), ext(82)},
        {"Del", down(vk::Delete, 83, 0, state::Enhanced), ext(83)},
        {"F1", down(vk::F1, 59, 0), ext(59)},
        {"F2", down(0x71, 60, 0), ext(60)},
        {"F5", down(0x74, 63, 0), ext(63)},
        {"F10", down(vk::F10, 68, 0), ext(68)},
        {"keypad 8, Num Lock off", down(vk::Up, 72, 0), ext(72)},
        {"keypad 1, Num Lock off", down(vk::End, 79, 0), ext(79)},
        {"keypad Del, Num Lock off", down(vk::Delete, 83, 0), ext(83)},
        {"Shift-Up", down(vk::Up, 72, 0, state::Shift | state::Enhanced), ext(72)},
        {"Shift-Tab", down(vk::Tab, 15, u'\t', state::Shift), ext(15)},
    };
    check(cases);
}

TEST(WinconKeyTranslation, EditingKeysBecomeTheirPcCodes) {
    const KeyCase cases[] = {
        {"Enter", down(vk::Return, 28, u'\r'), one(13)},
        {"keypad Enter", down(vk::Return, 28, u'\r', state::Enhanced), one(13)},
        {"Ctrl-Enter (line feed)", down(vk::Return, 28, u'\n', state::LeftCtrl), one(13)},
        {"Esc", down(vk::Escape, 1, 27), one(27)},
        {"Esc without a character (wine)", down(vk::Escape, 1, 0), one(27)},
        {"Backspace", down(vk::Back, 14, 8), one(8)},
        {"Ctrl-Backspace (delete character)", down(vk::Back, 14, 127, state::LeftCtrl), one(8)},
        {"Tab", down(vk::Tab, 15, u'\t'), one(9)},
        {"Ctrl-A", down(0x41, 30, 1, state::LeftCtrl), one(1)},
        {"Ctrl-S", down(0x53, 31, 19, state::RightCtrl), one(19)},
    };
    check(cases);
}

TEST(WinconKeyTranslation, TypedCharactersBecomeTheirCodePage852Byte) {
    const KeyCase cases[] = {
        {"a", down(0x41, 30, u'a'), one('a')},
        {"A", down(0x41, 30, u'A', state::Shift), one('A')},
        {"space", down(0x20, 57, u' '), one(' ')},
        {"digit on the keypad, Num Lock on", down(0x68, 72, u'8'), one('8')},
        {"á", down(0xDE, 40, u'á'), one(0xA0)},
        {"é", down(0xBA, 39, u'é'), one(0x82)},
        {"ő without a virtual key (wine)", down(0, 0, u'ő'), one(0x8B)},
        {"ű", down(0xDC, 43, u'ű'), one(0xFB)},
        {"Ő", down(0xDB, 26, u'Ő', state::Shift), one(0x8A)},
        {"Ű", down(0xDC, 43, u'Ű', state::Shift), one(0xEB)},
        {"Ö", down(0xC0, 11, u'Ö', state::Shift), one(0x99)},
        {"§ (printable byte, not 0x15)", down(0, 0, u'§'), one(0xF5)},
        {"AltGr-V on a Hungarian layout: @", down(0x56, 47, u'@', AltGr), one('@')},
        {"AltGr-C on a Hungarian layout: &", down(vk::C, 46, u'&', AltGr), one('&')},
        {"composed with Alt on the keypad, at Alt's release", up(vk::Menu, 56, u'ő'), one(0x8B)},
    };
    check(cases);
}

TEST(WinconKeyTranslation, KeysWithoutAPcCodeAreIgnored) {
    const KeyCase cases[] = {
        {"Shift alone", down(vk::Shift, 42, 0, state::Shift), act(Action::Ignore)},
        {"Ctrl alone", down(vk::Control, 29, 0, state::LeftCtrl), act(Action::Ignore)},
        {"Alt alone", down(vk::Menu, 56, 0, state::LeftAlt), act(Action::Ignore)},
        {"Caps Lock", down(0x14, 58, 0), act(Action::Ignore)},
        {"a key without any code (wine)", down(0, 0, 0), act(Action::Ignore)},
        {"release of a letter", up(0x41, 30, u'a'), act(Action::Ignore)},
        {"release of Up", up(vk::Up, 72, 0, state::Enhanced), act(Action::Ignore)},
        {"release of Alt without a character", up(vk::Menu, 56, 0), act(Action::Ignore)},
        {"euro sign", down(0x55, 22, u'€', AltGr), act(Action::Ignore)},
        {"half of an emoji", down(0, 0, 0xD83D), act(Action::Ignore)},
        {"smiley glyph (control byte 1)", down(0, 0, u'☺'), act(Action::Ignore)},
        {"house glyph (byte 0x7F)", down(0, 0, u'⌂'), act(Action::Ignore)},
        {"F11", down(0x7A, 87, 0), act(Action::Ignore)},
        {"Shift-F1", down(vk::F1, 59, 0, state::Shift), act(Action::Ignore)},
        {"Ctrl-F2", down(0x71, 60, 0, state::LeftCtrl), act(Action::Ignore)},
        {"Alt-F4", down(0x73, 62, 0, state::LeftAlt), act(Action::Ignore)},
        {"Ctrl-Up", down(vk::Up, 72, 0, state::LeftCtrl | state::Enhanced), act(Action::Ignore)},
        {"Alt-Home", down(vk::Home, 71, 0, state::LeftAlt | state::Enhanced), act(Action::Ignore)},
        {"Alt-A", down(0x41, 30, u'a', state::LeftAlt), act(Action::Ignore)},
        {"Alt-Enter", down(vk::Return, 28, u'\r', state::LeftAlt), act(Action::Ignore)},
        {"Ctrl-Tab", down(vk::Tab, 15, u'\t', state::LeftCtrl), act(Action::Ignore)},
        {"keypad 5, Num Lock off", down(0x0C, 76, 0), act(Action::Ignore)},
        {"Ctrl-Z: nothing to suspend to", down(0x5A, 44, 26, state::LeftCtrl), act(Action::Ignore)},
    };
    check(cases);
}

TEST(WinconKeyTranslation, CtrlCInterrupts) {
    const KeyCase cases[] = {
        {"Ctrl-C", down(vk::C, 46, 3, state::LeftCtrl), act(Action::Interrupt)},
        {"right Ctrl-C", down(vk::C, 46, 3, state::RightCtrl), act(Action::Interrupt)},
        {"Ctrl-C without a character", down(vk::C, 46, 0, state::LeftCtrl), act(Action::Interrupt)},
        {"Ctrl-Shift-C", down(vk::C, 46, 3, state::LeftCtrl | state::Shift), act(Action::Interrupt)},
    };
    check(cases);
}

}  // namespace
