#pragma once
// The temporary files that an atomic write of a file in the data folder
// leaves when the program is killed or the machine stops in the middle
// (tools/files/atomic_file.h names them). Only the holder of the folder's
// lock removes them: a save of another entry program could be under way.

#include <string>
#include <string_view>

namespace zk::entry {

// Removes every regular file of dataDirectory (with its trailing separator,
// or empty for the current folder) that is a temporary file of targetName;
// the number removed.
int removeLeftoverTemporaries(const std::string& dataDirectory, std::string_view targetName);

}  // namespace zk::entry
