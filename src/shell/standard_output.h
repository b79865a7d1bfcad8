#pragma once
// Writing a program's own text (the usage, the version, a report) so that a
// full disk or a closed pipe is noticed instead of ending as if all was
// said: the bytes are written and flushed, and a failure is told on standard
// error with the system's reason. The three programs share it.

#include <cstdio>
#include <string_view>

namespace zk {

// True when every byte reached the stream and the flush succeeded;
// otherwise errno tells why.
bool writeWhole(std::FILE* stream, std::string_view bytes);

// "PROGRAM: cannot write the output: REASON" (in the user's language) and a
// line end on standard error; error is an errno value.
void reportOutputError(std::string_view program, int error);

}  // namespace zk
