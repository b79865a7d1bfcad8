#pragma once
// The system's own text of a Windows error code (GetLastError()), as the
// tools put it after a failed call; Windows only.

#include <string>

namespace zk::files {

// The text without its line end; "error N" where the system has none.
std::string windowsErrorText(unsigned long code);

}  // namespace zk::files
