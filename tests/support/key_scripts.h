#pragma once
// Scripted keys for the headless console: a plain key code, or ext(scan)
// for an extended key (0, then the scan code), in one list.

#include <initializer_list>
#include <vector>

#include "tui/headless_console.h"

namespace zk::test {

inline constexpr int ext(int scanCode) { return -scanCode - 1; }

inline void pushKeys(HeadlessConsole& con, const std::vector<int>& keys) {
    for (int k : keys) {
        if (k < 0) {
            con.pushExtended(-k - 1);
        } else {
            con.pushKey(k);
        }
    }
}

inline void pushKeys(HeadlessConsole& con, std::initializer_list<int> keys) { pushKeys(con, std::vector<int>(keys)); }

}  // namespace zk::test
