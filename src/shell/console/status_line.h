#pragma once
// The 78-character text of row 25 under the main window, restored after
// every message.

#include "text/cp852_text.h"

namespace zk {

// "Zerkam 15 kiértékelés" at characters 1..21, "2002.07.29." at 68..78.
Cp852Text makeStatusLine();

}  // namespace zk
