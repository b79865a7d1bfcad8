#include "shell/standard_output.h"

#include <cstring>
#include <string>

#include "text/messages.h"

namespace zk {

bool writeWhole(std::FILE* stream, std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
    return std::fflush(stream) == 0;
}

void reportOutputError(std::string_view program, int error) {
    const std::string message =
        std::string(program) + ": " + fillIn(tr("cannot write the output: {0}"), {std::strerror(error)}) + "\n";
    writeText(stderr, message);
}

}  // namespace zk
