#pragma once
// The exit code of the program when the Windows console sends it a control
// event, chosen as the shell reports a program ended by the Linux signal of
// the same meaning: Ctrl-C and Ctrl-Break interrupt (128 + SIGINT, as a
// Ctrl-C key does), closing the console window hangs up (128 + SIGHUP, as a
// terminal that goes away does), logging off and shutting down terminate
// (128 + SIGTERM). Pure, free of windows.h.

#include <cstdint>

namespace zk::wincon {

// The console's control event numbers (checked against windows.h).
namespace event {
inline constexpr std::uint32_t CtrlC = 0;
inline constexpr std::uint32_t CtrlBreak = 1;
inline constexpr std::uint32_t Close = 2;
inline constexpr std::uint32_t Logoff = 5;
inline constexpr std::uint32_t Shutdown = 6;
}  // namespace event

inline constexpr int InterruptExitCode = 128 + 2;  // SIGINT
inline constexpr int HangUpExitCode = 128 + 1;     // SIGHUP
inline constexpr int TerminateExitCode = 128 + 15;  // SIGTERM

int exitCodeOfControlEvent(std::uint32_t controlEvent);

}  // namespace zk::wincon
