#include "shell/standard_output.h"

#include <cstring>
#include <string>

namespace zk {

bool writeWhole(std::FILE* stream, std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
    return std::fflush(stream) == 0;
}

void reportOutputError(std::string_view program, int error) {
    const std::string message = std::string(program) + ": cannot write the output: " + std::strerror(error) + "\n";
    writeWhole(stderr, message);
}

}  // namespace zk
