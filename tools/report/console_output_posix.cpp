#include "report/console_output.h"

#include "shell/standard_output.h"

namespace zk::report {

bool writeStandardOutput(const std::string& bytes, OutputEncoding) { return writeWhole(stdout, bytes); }

}  // namespace zk::report
