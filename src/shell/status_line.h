#pragma once
// The 78-character text of row 25 under the main window, restored after
// every message.

#include <string>

namespace zk {

// "Zerkam 15 kiértékelés" at characters 1..21, "2002.07.29." at 68..78.
std::string makeStatusLine();

}  // namespace zk
