#include "tui/wincon/key_translation.h"

#include "tui/console.h"
#include "text/cp852.h"

namespace zk::wincon {
namespace {

backend::DecodedKey keys(int code) { return backend::DecodedKey::code(code); }
backend::DecodedKey extended(int scanCode) { return backend::DecodedKey::extended(scanCode); }
backend::DecodedKey action(backend::DecodedKey::Action a) { return backend::DecodedKey::of(a); }

constexpr int ShiftTabScan = 15;

struct Modifiers {
    bool shift, ctrl, alt;
};

Modifiers modifiersOf(std::uint32_t controlKeyState) {
    return {(controlKeyState & state::Shift) != 0, (controlKeyState & (state::LeftCtrl | state::RightCtrl)) != 0,
            (controlKeyState & (state::LeftAlt | state::RightAlt)) != 0};
}

// The scan code of a cursor or editing key, 0 for any other key. The keypad's
// keys with Num Lock off have the same virtual keys; with Num Lock on they
// type digits.
int navigationScanCode(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case vk::Up: return key::Up;
        case vk::Down: return key::Down;
        case vk::Left: return key::Left;
        case vk::Right: return key::Right;
        case vk::Home: return key::Home;
        case vk::End: return key::End;
        case vk::Prior: return key::PgUp;
        case vk::Next: return key::PgDn;
        case vk::Insert: return key::Ins;
        case vk::Delete: return key::Del;
        default: return 0;
    }
}

// A character typed, as a key code: ASCII as it is (Ctrl-letters give their
// control codes), other characters as their code page 852 byte.
backend::DecodedKey typedCharacter(char16_t c) {
    constexpr char16_t CtrlC = 3, CtrlZ = 26, LineFeed = 10, Delete = 127;
    switch (c) {
        case CtrlC: return action(backend::DecodedKey::Action::Interrupt);
        case CtrlZ: return action(backend::DecodedKey::Action::Ignore);  // no job control to suspend to
        case LineFeed: return keys(key::Enter);                      // Ctrl-Enter
        case Delete: return keys(key::Backspace);                    // Ctrl-Backspace
        default: break;
    }
    if (c == 0) return action(backend::DecodedKey::Action::Ignore);
    if (c < 0x80) return keys(c);
    // Halves of characters beyond the 16-bit range have no byte either.
    int byte = cp852::fromUnicode(static_cast<char32_t>(c));
    // Only printable bytes: a typed PC glyph never becomes a control code.
    if (byte < 0x20 || byte == 0x7F) return action(backend::DecodedKey::Action::Ignore);
    return keys(byte);
}

}  // namespace

backend::DecodedKey translateKey(const KeyEventFields& event) {
    // A character composed on the keypad with Alt held arrives when Alt is
    // released; every other release is nothing to read.
    if (!event.keyDown) {
        if (event.virtualKeyCode == vk::Menu && event.unicodeChar != 0) return typedCharacter(event.unicodeChar);
        return action(backend::DecodedKey::Action::Ignore);
    }
    const Modifiers mods = modifiersOf(event.controlKeyState);
    const std::uint16_t virtualKey = event.virtualKeyCode;

    // With Ctrl or Alt, a PC keyboard gives these keys codes the program does
    // not use; Shift leaves the cursor keys as they are.
    if (int scan = navigationScanCode(virtualKey); scan != 0) {
        return mods.ctrl || mods.alt ? action(backend::DecodedKey::Action::Ignore) : extended(scan);
    }
    if (virtualKey >= vk::F1 && virtualKey <= vk::F10) {
        if (mods.shift || mods.ctrl || mods.alt) return action(backend::DecodedKey::Action::Ignore);
        return extended(key::F1 + (virtualKey - vk::F1));
    }

    // Alt with a key (Alt-X) has no character in the program; Ctrl and Alt
    // together are AltGr, which types the characters of the layout (@, [, ...).
    const bool plainAlt = mods.alt && !mods.ctrl;
    switch (virtualKey) {
        case vk::Escape: return keys(key::Esc);  // some consoles give it no character
        case vk::Return:
            return plainAlt ? action(backend::DecodedKey::Action::Ignore) : keys(key::Enter);
        case vk::Back:
            return plainAlt ? action(backend::DecodedKey::Action::Ignore) : keys(key::Backspace);
        case vk::Tab:
            if (mods.ctrl || mods.alt) return action(backend::DecodedKey::Action::Ignore);
            return mods.shift ? extended(ShiftTabScan) : keys(key::Tab);
        default: break;
    }
    if (plainAlt) return action(backend::DecodedKey::Action::Ignore);
    // A console that gives Ctrl-C no character still gives its virtual key.
    if (event.unicodeChar == 0 && virtualKey == vk::C && mods.ctrl && !mods.alt) {
        return action(backend::DecodedKey::Action::Interrupt);
    }
    // Shift, Ctrl, Alt, Caps Lock alone and dead keys carry no character.
    return typedCharacter(event.unicodeChar);
}

}  // namespace zk::wincon
