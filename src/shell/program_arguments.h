#pragma once
// The command-line arguments after the program name, as UTF-8 on every
// system. On Windows the C run-time hands main() the arguments in the ANSI
// code page, where most Hungarian letters (ő, ű) do not exist: there they are
// taken from the UTF-16 command line instead.

#include <string>
#include <vector>

namespace zk {

std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace zk
