#pragma once
// Turns one key event of the Windows console (the fields of its
// KEY_EVENT_RECORD) into the PC key codes the program reads: an extended key
// becomes 0 and its scan code, a typed character its code page 852 byte.
// Pure and free of windows.h, so that it can be checked key by key anywhere.

#include <cstdint>

#include "tui/backend/decoded_key.h"

namespace zk::wincon {

// The virtual key codes and control key state flags of the Windows console
// that the translation looks at (the console checks them against windows.h).
namespace vk {
inline constexpr std::uint16_t Back = 0x08;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Menu = 0x12;  // Alt
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Prior = 0x21;  // PgUp
inline constexpr std::uint16_t Next = 0x22;   // PgDn
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t C = 0x43;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t F10 = 0x79;
}  // namespace vk

namespace state {
inline constexpr std::uint32_t RightAlt = 0x0001;
inline constexpr std::uint32_t LeftAlt = 0x0002;
inline constexpr std::uint32_t RightCtrl = 0x0004;
inline constexpr std::uint32_t LeftCtrl = 0x0008;
inline constexpr std::uint32_t Shift = 0x0010;
inline constexpr std::uint32_t Enhanced = 0x0100;  // a grey key, not the keypad's
}  // namespace state

struct KeyEventFields {
    bool keyDown = true;
    std::uint16_t repeatCount = 1;  // the console reads the codes this many times
    std::uint16_t virtualKeyCode = 0;
    std::uint16_t virtualScanCode = 0;
    char16_t unicodeChar = 0;
    std::uint32_t controlKeyState = 0;
};

// One press of the key; the repeat count is the caller's.
backend::DecodedKey translateKey(const KeyEventFields& event);

}  // namespace zk::wincon
