#pragma once
// The way out on SIGINT, SIGTERM and SIGHUP: the handler gives the terminal
// back with async-signal-safe calls only (writes the prepared reset bytes,
// puts back the terminal modes of the shell, silences the PC speaker) and
// ends the program with 128 + the signal number.

#include <string_view>

#include <termios.h>

namespace zk::terminal {

// outputFd gets resetBytes (leave the alternate screen, cursor visible,
// attributes reset, keypad local); inputFd gets shellModes back;
// speakerFd >= 0 is a Linux virtual console whose tone is switched off.
void armExitSignals(int outputFd, int inputFd, const termios& shellModes, std::string_view resetBytes,
                    int speakerFd);
// Puts back the handlers in force before armExitSignals.
void disarmExitSignals();

}  // namespace zk::terminal
