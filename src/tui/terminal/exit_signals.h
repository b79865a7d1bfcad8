#pragma once
// The ways out through a signal. Every signal whose default action ends the
// process gives the terminal back first, with async-signal-safe calls only:
// it writes the prepared reset bytes, puts back the terminal modes of the
// shell and silences the PC speaker.
//
// - A fault (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS) and SIGABRT
//   then end the program by the same signal, with its default action (a
//   core dump where the system keeps them), so that the shell reports the
//   crash as it is. The handler runs on a stack of its own, so that a stack
//   overflow is caught too.
// - Every other one (SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
//   SIGALRM, SIGPIPE, the real-time signals ...) ends the program with exit
//   code 128 + the signal number. One that was ignored when the program
//   started (nohup, a background job) stays ignored.
// - Except that SIGHUP, SIGINT and SIGTERM, while the program has registered
//   something to keep when it is interrupted (tui/interruption.h), are held
//   back: the handler only notes the signal, and the key loop, which the
//   signal wakes, asks deferredExitSignal(), runs the program's handler
//   and ends the program with 128 + the signal number. A second such
//   signal before that ends the program at once, as above.

#include <string_view>

#include <termios.h>

namespace zk::terminal {

// outputFd gets resetBytes (leave the alternate screen, cursor visible,
// attributes reset, keypad local); inputFd gets shellModes back;
// speakerFd >= 0 is a Linux virtual console whose tone is switched off.
void armExitSignals(int outputFd, int inputFd, const termios& shellModes, std::string_view resetBytes,
                    int speakerFd);
// The signal held back for the key loop, 0 when none came. It stays noted
// (a second one ends the program at once).
int deferredExitSignal();
// Puts back the handlers in force before armExitSignals.
void disarmExitSignals();

}  // namespace zk::terminal
