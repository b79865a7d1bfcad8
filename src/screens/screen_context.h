#pragma once
// What every screen works on: the toolkit (and through it the console), the
// competition state, and the status line that messages restore.

#include "data/competition.h"
#include "tui/toolkit.h"

namespace zk {

struct ScreenContext {
    Toolkit& toolkit;
    Competition& competition;
    const Cp852Text& statusLine;  // 78 characters
};

}  // namespace zk
