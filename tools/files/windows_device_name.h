#pragma once
// The names Windows keeps for its devices: CON, PRN, AUX, NUL, COM1 to
// COM9, LPT1 to LPT9 (also with the superscript digits ¹ ² ³), CONIN$ and
// CONOUT$. In any folder, with any extension and in any case ("nul.html",
// "c:\temp\Aux.txt", "COM1 .csv"), such a name opens the device, not a
// file; so do the paths of the device namespace ("\\.\COM1"), while a
// path after "\\?\" is taken as written. Written for Windows, it is
// plain text and checked on every system.

#include <optional>
#include <string>
#include <string_view>

namespace zk::files {

// The device the last part of path names, in capitals ("AUX" for
// "aux.txt", "\\\\.\\" for a path of the device namespace); nothing for the
// name of a file.
std::optional<std::string> windowsDeviceName(std::string_view path);

}  // namespace zk::files
