#pragma once
// The text of a failed file operation, as the tools say it on standard
// error.

#include <string>

namespace zk::tools {

// "what path: " and the text of errno, the path made printable.
std::string systemError(const std::string& what, const std::string& path);

}  // namespace zk::tools
