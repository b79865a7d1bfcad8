#pragma once
// The data directory as the command line gives it. The competition keeps it
// in 255 bytes (as the file records keep their texts), and a longer one would
// be cut there and name another file: the viewer and zerkam15-report refuse
// it instead, with the same message.

#include <string>
#include <string_view>

namespace zk {

bool dataDirectoryFits(std::string_view directory);

// "cannot open the data file DIRECTORY15korvex.dat: the directory name is
// longer than 255 bytes", the path made printable; without the program's
// name and the line end.
std::string overlongDataDirectoryMessage(std::string_view directory);

}  // namespace zk
