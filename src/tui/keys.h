#pragma once
// The key codes of the keyboard as the program reads them, for the console
// and for the states of the widgets, which know no console.

namespace zk {

// Key codes as the program reads them. An extended key is read as 0 and then
// its scan code.
namespace key {
inline constexpr int Extended = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
// Scan codes, the second code of an extended key.
inline constexpr int ShiftTab = 15;
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
}  // namespace key

}  // namespace zk
