#pragma once
// What one input event of a console means to the program, as every
// backend's pure key decoding gives it (a curses key, a key event of the
// Windows console): the PC key codes to read, or an action of the backend.

#include <array>

#include "tui/console.h"

namespace zk::backend {

struct DecodedKey {
    enum class Action {
        Keys,       // codes[0..count-1] are to be read, in order
        Ignore,     // nothing to read (a key without a PC code, an event of no interest)
        Interrupt,  // Ctrl-C: the program ends
        Suspend,    // Ctrl-Z where there is job control: the program stops until resumed
        Resize,     // the terminal or the console window changed size
    };
    Action action = Action::Ignore;
    std::array<int, 2> codes{};
    int count = 0;
    bool operator==(const DecodedKey&) const = default;

    static constexpr DecodedKey code(int code) { return {Action::Keys, {code, 0}, 1}; }
    // An extended key: 0, then its scan code.
    static constexpr DecodedKey extended(int scanCode) { return {Action::Keys, {key::Extended, scanCode}, 2}; }
    static constexpr DecodedKey of(Action action) { return {action, {0, 0}, 0}; }
};

}  // namespace zk::backend
