#pragma once
// The console on a real terminal, over ncursesw: paints the screen model,
// decodes keys back to PC key codes (with the common escape sequences of
// the keys whatever TERM says, escape_sequence.h), times the waits, rings
// the bell for tones, and restores the terminal on every way out.
//
// A terminal whose locale is not UTF-8 gets every cell in ASCII: frames as
// + - | =, accented letters as their base letters, the rest as ?; typed
// Hungarian letters are read as ISO-8859-2 bytes (ascii_fallback.h).
//
// Ways out: Ctrl-C (which raw mode delivers as a key, not as a signal) gives
// the terminal back and ends the program with exit code 130, as an
// interrupted program does; every signal that ends a program gives it back
// first (exit_signals.h). Ctrl-Z gives the terminal back and stops the
// program; when it is continued, the screen is painted again.

#include <memory>
#include <string_view>

#include "tui/backend/backend_console.h"

namespace zk {

// restore() gives the terminal back: normal screen, cursor visible,
// attributes reset.
class TerminalConsole : public backend::BackendConsole {
public:
    // program: the name the message begins with when the terminal cannot
    // be used (standard input or output not a terminal, an unusable TERM).
    explicit TerminalConsole(std::string_view program);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void toneOn(int hertz) override;
    void toneOff() override;

private:
    Input nextInput() override;
    std::optional<Input> nextInputBefore(backend::WaitDeadline::Clock::time_point deadline) override;
    void handle(backend::DecodedKey::Action action) override;
    void present() override;
    void sleepUntil(backend::WaitDeadline::Clock::time_point deadline) override;
    void giveBack() override;

    struct Terminal;
    std::unique_ptr<Terminal> terminal_;
};

}  // namespace zk
