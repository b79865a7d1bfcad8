#pragma once
// Reading a whole file and writing one so that no partial file is ever left:
// the bytes go to a temporary file beside it, which is then renamed.

#include <cstdint>
#include <string>
#include <vector>

namespace zk::datafile {

// False with a message in error when the file cannot be read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// "what path: " and the text of errno, the path made printable.
std::string systemError(const std::string& what, const std::string& path);

}  // namespace zk::datafile
