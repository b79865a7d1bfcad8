#include "tui/terminal/escape_sequence.h"

#include <algorithm>
#include <array>

#include "tui/console.h"
#include "tui/terminal/curses_wide.h"

namespace zk::terminal {
namespace {

constexpr std::array<KeySequence, 43> kSequences = {{
    // xterm, normal cursor keys, and most terminals.
    {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},
    {"\x1b[H", KEY_HOME},
    {"\x1b[F", KEY_END},
    // xterm, application cursor keys (what curses' keypad mode asks for),
    // its F1 to F4 and keypad Enter.
    {"\x1bOA", KEY_UP},
    {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},
    {"\x1bOH", KEY_HOME},
    {"\x1bOF", KEY_END},
    {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},
    {"\x1bOR", KEY_F(3)},
    {"\x1bOS", KEY_F(4)},
    {"\x1bOM", KEY_ENTER},
    // Shift-Tab.
    {"\x1b[Z", KEY_BTAB},
    // VT220, PuTTY, rxvt, the Linux console, tmux and screen: ESC [ n ~.
    // 1 and 4 are Find and Select on a VT220, Home and End everywhere else;
    // 7 and 8 are rxvt's Home and End.
    {"\x1b[1~", KEY_HOME},
    {"\x1b[2~", KEY_IC},
    {"\x1b[3~", KEY_DC},
    {"\x1b[4~", KEY_END},
    {"\x1b[5~", KEY_PPAGE},
    {"\x1b[6~", KEY_NPAGE},
    {"\x1b[7~", KEY_HOME},
    {"\x1b[8~", KEY_END},
    {"\x1b[11~", KEY_F(1)},
    {"\x1b[12~", KEY_F(2)},
    {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)},
    {"\x1b[15~", KEY_F(5)},
    {"\x1b[17~", KEY_F(6)},
    {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)},
    {"\x1b[20~", KEY_F(9)},
    {"\x1b[21~", KEY_F(10)},
    {"\x1b[23~", KEY_F(11)},
    {"\x1b[24~", KEY_F(12)},
    // The Linux console's F1 to F5.
    {"\x1b[[A", KEY_F(1)},
    {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},
    {"\x1b[[D", KEY_F(4)},
    {"\x1b[[E", KEY_F(5)},
}};

bool isParameter(std::uint32_t c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(std::uint32_t c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(std::uint32_t c) { return c >= 0x40 && c <= 0x7E; }

backend::DecodedKey ignored() { return backend::DecodedKey{backend::DecodedKey::Action::Ignore, {}, 0}; }

}  // namespace

std::span<const KeySequence> commonKeySequences() { return kSequences; }

EscapeSequence::Step EscapeSequence::accept(char byte, bool final) {
    if (bytes_.size() < MaxKept) bytes_ += byte;
    if (!final) return Step::More;
    state_ = State::Done;
    return Step::Complete;
}

EscapeSequence::Step EscapeSequence::add(std::uint32_t c) {
    const char byte = static_cast<char>(c);
    switch (state_) {
        case State::AfterEsc:
        case State::Meta:
            if (c == '[') {
                state_ = State::Csi;
                return accept(byte, false);
            }
            if (c == 'O') {
                state_ = State::Ss3;
                return accept(byte, false);
            }
            if (c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X') {
                // OSC, DCS, APC, PM, SOS: a string up to its terminator.
                state_ = State::String;
                return accept(byte, false);
            }
            if (c == key::Esc && state_ == State::AfterEsc) {
                // Esc Esc: Alt with Esc, or Alt before a key's own sequence
                // (rxvt's Alt+Up is ESC ESC [ A).
                state_ = State::Meta;
                return accept(byte, false);
            }
            // Alt with a key (xterm, PuTTY, urxvt and macOS Terminal send Esc
            // before it): one sequence, dropped whole.
            return accept(c < 0x80 ? byte : '\x80', true);
        case State::Csi:
            if (c == '[' && bytes_.size() == 2) {
                state_ = State::LinuxFunction;
                return accept(byte, false);
            }
            if (isParameter(c)) return accept(byte, false);
            if (isIntermediate(c)) {
                state_ = State::CsiIntermediate;
                return accept(byte, false);
            }
            if (isFinal(c)) return accept(byte, true);
            break;
        case State::CsiIntermediate:
            if (isIntermediate(c)) return accept(byte, false);
            if (isFinal(c)) return accept(byte, true);
            break;
        case State::LinuxFunction:
            if (isFinal(c)) return accept(byte, true);
            break;
        case State::Ss3:
            if (isParameter(c)) return accept(byte, false);
            if (isFinal(c)) return accept(byte, true);
            break;
        case State::String:
            // Ended by BEL, by ST (ESC \\ or the C1 byte U+009C); whatever
            // it holds is dropped with it.
            if (c == 0x07 || c == 0x9C) return accept('\x07', true);
            if (c == key::Esc) state_ = State::StringEsc;
            return accept('\x01', false);
        case State::StringEsc:
            // ESC \\ ends the string; an Esc with anything else cuts it off,
            // and that character goes with it.
            return accept('\x07', true);
        case State::Done: break;
    }
    return Step::NotPart;
}

EscapeSequence::Step EscapeSequence::addKey() {
    if (state_ != State::AfterEsc && state_ != State::Meta) return Step::NotPart;
    // Alt with a key that curses has decoded (ESC followed by its sequence).
    return accept('\x80', true);
}

backend::DecodedKey EscapeSequence::key() const {
    if (state_ != State::Done) return ignored();
    const auto* found = std::find_if(kSequences.begin(), kSequences.end(),
                                     [this](const KeySequence& s) { return s.bytes == bytes_; });
    if (found == kSequences.end()) return ignored();
    return decodeKey(true, static_cast<std::uint32_t>(found->keyCode));
}

backend::DecodedKey EscapeSequence::cut() const {
    if (state_ == State::AfterEsc) return backend::DecodedKey{backend::DecodedKey::Action::Keys, {key::Esc, 0}, 1};
    return ignored();
}

}  // namespace zk::terminal
