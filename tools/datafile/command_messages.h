#pragma once
// What the data-file tool's commands say on standard error: a message after
// the program's name (UTF-16 to a Windows console), and a wrong command
// line with the way to the usage.

#include <string>

namespace zk::datafile {

void complain(const std::string& message);
// The message, then "Try 'zerkam15-datafile --help'."; gives the exit code
// of a wrong command line.
int usageError(const std::string& message);

}  // namespace zk::datafile
