#include "shared/file_error.h"

#include <cerrno>
#include <cstring>

#include "text/printable.h"

namespace zk::tools {

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + utf8::printable(path) + ": " + std::strerror(errno);
}

}  // namespace zk::tools
