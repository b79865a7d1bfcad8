#pragma once
// Reading a whole data file (the writing is shared/atomic_file.h).

#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

// False with a message in error when the file cannot be read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace zk::datafile
