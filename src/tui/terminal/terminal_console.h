#pragma once
// The console on a real terminal, over ncursesw: paints the screen model,
// decodes keys back to PC key codes, times the waits, rings the bell for
// tones, and restores the terminal on every way out.

#include "tui/model_console.h"

namespace zk {

class TerminalConsole : public ModelConsole {
public:
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    int readKey() override;
    void wait(int milliseconds) override;
    void toneOn(int hertz) override;
    void toneOff() override;

    // Gives the terminal back (normal screen, cursor visible, attributes
    // reset). Safe to call more than once.
    void restore();
};

}  // namespace zk
