#pragma once
// Writing a file so that no reader ever sees it half written: the bytes go
// to a new temporary file beside it (same folder, so the same file system),
// are flushed to the disk, and the temporary file is then renamed over the
// target in one step. On any failure the temporary file is removed and the
// old file, if there was one, stays as it was.

#include <string>
#include <string_view>

namespace zk::tools {

// False with a message in error (the path made printable, the system's
// reason) when the file could not be written.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace zk::tools
