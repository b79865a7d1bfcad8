#pragma once
// Scripted keys for the headless console: a plain key code, ext(scan)
// for an extended key (0, then the scan code), or pause(ms) for a rest of
// the keyboard, in one list.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/keys.h"

namespace zk::test {

inline constexpr int ext(int scanCode) { return -scanCode - 1; }

// Far above every key code.
inline constexpr int PauseBase = 1 << 24;
inline constexpr int pause(int milliseconds) { return PauseBase + milliseconds; }

inline void pushKeys(HeadlessConsole& con, const std::vector<int>& keys) {
    for (int k : keys) {
        if (k >= PauseBase) {
            con.pushPause(k - PauseBase);
        } else if (k < 0) {
            con.pushExtended(-k - 1);
        } else {
            con.pushKey(k);
        }
    }
}

inline void pushKeys(HeadlessConsole& con, std::initializer_list<int> keys) { pushKeys(con, std::vector<int>(keys)); }

// A UTF-8 text typed: each of its code page 852 bytes as a key.
inline std::vector<int> typedKeys(std::string_view utf8) {
    std::vector<int> keys;
    for (char ch : cp(utf8).bytes()) keys.push_back(static_cast<unsigned char>(ch));
    return keys;
}

// Enter, n times.
inline std::vector<int> enterKeys(std::size_t n) { return std::vector<int>(n, key::Enter); }

// One list of keys after the other.
inline std::vector<int> operator+(std::vector<int> first, const std::vector<int>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace zk::test
