#include "tui/terminal/key_decoder.h"

#include "tui/terminal/curses_wide.h"

#include "tui/console.h"
#include "text/cp852.h"
#include "tui/terminal/ascii_fallback.h"

namespace zk::terminal {
namespace {

backend::DecodedKey keys(int code) { return backend::DecodedKey::code(code); }
backend::DecodedKey extended(int scanCode) { return backend::DecodedKey::extended(scanCode); }
backend::DecodedKey action(backend::DecodedKey::Action a) { return backend::DecodedKey::of(a); }

constexpr int ShiftTabScan = 15;

backend::DecodedKey decodeKeyCode(std::uint32_t code) {
    // Keypads in application mode send KEY_A1/A3/C1/C3 for their corner keys
    // and some terminals send KEY_FIND/KEY_SELECT for Home/End.
    switch (code) {
        case KEY_UP: return extended(key::Up);
        case KEY_DOWN: return extended(key::Down);
        case KEY_LEFT: return extended(key::Left);
        case KEY_RIGHT: return extended(key::Right);
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND: return extended(key::Home);
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT: return extended(key::End);
        case KEY_PPAGE:
        case KEY_A3: return extended(key::PgUp);
        case KEY_NPAGE:
        case KEY_C3: return extended(key::PgDn);
        case KEY_IC: return extended(key::Ins);
        case KEY_DC: return extended(key::Del);
        case KEY_BTAB: return extended(ShiftTabScan);
        case KEY_BACKSPACE: return keys(key::Backspace);
        case KEY_ENTER: return keys(key::Enter);
        case KEY_RESIZE: return action(backend::DecodedKey::Action::Resize);
        default: break;
    }
    // F1..F10 have the PC scan codes 59..68.
    if (code >= static_cast<std::uint32_t>(KEY_F(1)) && code <= static_cast<std::uint32_t>(KEY_F(10))) {
        return extended(key::F1 + static_cast<int>(code - static_cast<std::uint32_t>(KEY_F(1))));
    }
    return action(backend::DecodedKey::Action::Ignore);
}

}  // namespace

backend::DecodedKey decodeKey(bool isKeyCode, std::uint32_t value) {
    if (isKeyCode) return decodeKeyCode(value);
    // Under raw mode the terminal sends Ctrl-C and Ctrl-Z as plain codes
    // instead of raising signals; they end or suspend the program.
    constexpr std::uint32_t CtrlC = 3, CtrlZ = 26, LineFeed = 10, Delete = 127;
    switch (value) {
        case CtrlC: return action(backend::DecodedKey::Action::Interrupt);
        case CtrlZ: return action(backend::DecodedKey::Action::Suspend);
        case LineFeed: return keys(key::Enter);
        case Delete: return keys(key::Backspace);
        default: break;
    }
    if (value == 0) return action(backend::DecodedKey::Action::Ignore);  // Ctrl-Space: no PC code
    if (value < 0x80) return keys(static_cast<int>(value));
    int byte = cp852::fromUnicode(static_cast<char32_t>(value));
    // Only printable bytes: a typed character (a PC glyph such as the smiley
    // or the house) never becomes a control code.
    if (byte < 0x20 || byte == 0x7F) return action(backend::DecodedKey::Action::Ignore);
    return keys(byte);
}

backend::DecodedKey decodeNarrowKey(int value) {
    if (value >= KEY_MIN) return decodeKeyCode(static_cast<std::uint32_t>(value));
    if (value < 0) return action(backend::DecodedKey::Action::Ignore);
    if (value < 0x80) return decodeKey(false, static_cast<std::uint32_t>(value));
    if (value > 0xFF) return action(backend::DecodedKey::Action::Ignore);
    const int byte = hungarianLetterOfLatin2(static_cast<unsigned char>(value));
    return byte < 0 ? action(backend::DecodedKey::Action::Ignore) : keys(byte);
}

}  // namespace zk::terminal
