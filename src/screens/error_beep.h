#pragma once
// The error beep, and the value checks as the screens run them: sounding
// the beeps each check stands for.

#include <string_view>

#include "tui/console.h"

namespace zk {

// 300 Hz, 200 Hz, 300 Hz, 300 ms each, each tone stopped before the next.
void errorBeep(Console& console);

// checkTime and checkNumber, sounding the error beep as often as the check
// asks; true for an accepted value.
bool isValidTime(Console& console, std::string_view text);
bool isValidNumber(Console& console, std::string_view text);

}  // namespace zk
