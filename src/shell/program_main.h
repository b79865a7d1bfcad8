#pragma once
// The start of every program, before anything of its own: standard output
// and standard error in binary mode, the messages' language, the arguments
// as UTF-8; then the program's body (its command line read against its
// table, and the run), whose exit code is the program's.

#include <functional>
#include <string>
#include <vector>

namespace zk {

using ProgramBody = std::function<int(const std::vector<std::string>& args)>;

// args are those after the program name.
int programMain(int argc, char** argv, const ProgramBody& body);

}  // namespace zk
