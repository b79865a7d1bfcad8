#include "shell/program_arguments.h"

namespace zk {

// The bytes as the terminal typed them: UTF-8 under a UTF-8 locale.
std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace zk
