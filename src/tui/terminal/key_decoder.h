#pragma once
// Turns one result of curses' get_wch into the PC key codes the program
// reads: an extended key becomes 0 and its scan code, typed Unicode letters
// become their code page 852 byte. Pure, so that it can be checked key by key.

#include <cstdint>

#include "tui/backend/decoded_key.h"

namespace zk::terminal {

// isKeyCode: get_wch returned KEY_CODE_YES (value is a KEY_* code);
// otherwise value is the wide character typed.
backend::DecodedKey decodeKey(bool isKeyCode, std::uint32_t value);

// One result of curses' getch, used where the terminal does not decode
// UTF-8: a KEY_* code or one byte as typed. ASCII is read as decodeKey reads
// it; a byte above 0x7F is a Hungarian letter in ISO-8859-2 or ignored.
backend::DecodedKey decodeNarrowKey(int value);

}  // namespace zk::terminal
