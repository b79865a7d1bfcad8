#pragma once
// What a terminal sends after Esc. The keys the program reads have escape
// sequences that differ from terminal to terminal, and terminfo describes
// only the terminal TERM names, which is often not the one in front of the
// user (TERM=xterm-256color inside tmux, PuTTY under TERM=xterm). The table
// here holds the common forms of every such key, registered with curses
// wherever terminfo leaves them free; the reader takes apart, byte by byte,
// what curses hands back unrecognised after an Esc, so that a control
// sequence the program has no use for is dropped whole instead of being read
// as Esc followed by characters. Pure: no terminal, no curses calls.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tui/terminal/key_decoder.h"

namespace zk::terminal {

// One escape sequence and the curses key code (KEY_*) it stands for.
struct KeySequence {
    std::string_view bytes;
    int keyCode;
};

// xterm's normal and application forms (ESC [ A, ESC O A, ESC [ H, ESC O H,
// ESC O P ...), the VT220, PuTTY and rxvt forms (ESC [ n ~), the Linux
// console's function keys (ESC [ [ A ...), Shift-Tab and keypad Enter.
std::span<const KeySequence> commonKeySequences();

// The characters after one Esc, fed as they are read; whatever follows an
// Esc within the escape delay belongs to it, and only an Esc with nothing
// after it is the Esc key. A control sequence is CSI (ESC [) or SS3 (ESC O),
// parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F and one final byte
// 0x40-0x7E; the Linux console's ESC [ [ takes one byte more. OSC, DCS, APC,
// PM and SOS strings (ESC ] P _ ^ X) run to BEL or ST. Esc with any other
// character is Alt with that key, and Esc Esc is Alt before a key's own
// sequence or Alt+Esc: dropped whole, as are all sequences without a key.
class EscapeSequence {
public:
    enum class Step {
        More,      // part of a sequence that is not finished
        Complete,  // this character ended the sequence: see key()
        NotPart,   // not part of a sequence: see cut(); the character is read on its own
    };

    Step add(std::uint32_t character);
    // A key that curses decoded itself follows (its sequence came whole):
    // right after the Esc it is Alt with that key, dropped with the Esc;
    // within a sequence of ours it is not part of it.
    Step addKey();
    // After Complete: the key the sequence stands for, or Ignore for one the
    // program has no key for.
    backend::DecodedKey key() const;
    // When the next character is not part of the sequence, or does not come
    // in time: a lone Esc is the Esc key; an unfinished sequence is dropped.
    backend::DecodedKey cut() const;

private:
    enum class State { AfterEsc, Meta, Csi, CsiIntermediate, LinuxFunction, Ss3, String, StringEsc, Done };

    // Longer than any key's sequence. What is kept of a longer one has no
    // final byte, so it never equals a key's.
    static constexpr std::size_t MaxKept = 16;

    State state_ = State::AfterEsc;
    std::string bytes_ = "\x1b";

    Step accept(char byte, bool final);
};

}  // namespace zk::terminal
