#include "support/program_run.h"

#include <fstream>
#include <iterator>

namespace zk::test {

std::string builtProgram(const std::string& name) { return std::string(ZK_BINARY_DIR) + "/" + name + ZK_EXE_SUFFIX; }

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zk::test
