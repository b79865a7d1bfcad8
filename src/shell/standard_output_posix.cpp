#include "shell/standard_output.h"

namespace zk {

void useBinaryStandardStreams() {}

// A terminal here takes UTF-8 as it is.
bool writeText(std::FILE* stream, std::string_view utf8) { return writeWhole(stream, utf8); }

}  // namespace zk
