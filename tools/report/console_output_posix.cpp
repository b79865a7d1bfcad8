#include "report/console_output.h"

#include <cstdio>

namespace zk::report {

bool writeStandardOutput(const std::string& bytes, OutputEncoding) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) return false;
    return std::fflush(stdout) == 0;
}

}  // namespace zk::report
