#pragma once
// The console on Windows: paints the screen model into a screen buffer of
// its own, reads key events back to PC key codes, times the waits with a
// millisecond timer, sounds the tones, and gives the console back on every
// way out.
//
// The program's screen buffer is the console's counterpart of a terminal's
// alternate screen: while the program runs it is the active one, at the size
// of the window (no scrollback), drawn at its top-left; the buffer of the
// shell, with its contents, cursor, colours and modes, stays untouched
// underneath and is made active again at the end. A window smaller than
// 80 x 25 gets the notice a small terminal gets, until it is enlarged. The
// window is never resized by the program.
//
// Ways out: Ctrl-C, read as a key (processed input is off), and the console's
// Ctrl-C and Ctrl-Break events give the console back and end the program
// with exit code 130; closing the window with 129, logging off or shutting
// down with 143 (control_events.h); a console that stops delivering input
// with 129, as a terminal that hangs up.
//
// Tones: Beep plays the tone for the length of the wait that follows toneOn,
// in place of sleeping through it; where Beep fails the console bell rings
// instead, and the wait keeps the signal's timing either way.

#include <memory>
#include <string_view>

#include "tui/backend/backend_console.h"

namespace zk {

//
// restore() gives the console back: the shell's screen buffer active again
// with its contents, the input mode as it was.
class WindowsConsole : public backend::BackendConsole {
public:
    // program: the name the message begins with when the console cannot be
    // used (standard input or output not a console window).
    explicit WindowsConsole(std::string_view program);
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    void toneOn(int hertz) override;
    void toneOff() override;

private:
    Input nextInput() override;
    std::optional<Input> nextInputBefore(backend::WaitDeadline::Clock::time_point deadline) override;
    void handle(backend::DecodedKey::Action action) override;
    void present() override;
    void sleepUntil(backend::WaitDeadline::Clock::time_point deadline) override;
    void giveBack() override;

    struct Session;
    std::unique_ptr<Session> session_;
};

}  // namespace zk
