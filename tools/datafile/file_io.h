#pragma once
// Reading the start of a file and writing one so that no partial file is
// ever left: the bytes go to a temporary file beside it, which is then
// renamed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_file_reader.h"

namespace zk::datafile {

// The file's length when it was opened, and its first bytes up to most.
// Only a regular file is read, and never beyond that length. False with a
// message in error when the file cannot be read.
bool readFileStart(const std::string& path, std::size_t most, std::uint64_t& size, std::vector<std::uint8_t>& bytes,
                   std::string& error);
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Opens path for reading, only a regular file. False with a message in
// error when it cannot be opened or is no regular file.
bool openRegularFile(DataFileReader& file, const std::string& path, std::string& error);
// The message for a file that ended before the length it had when opened.
std::string shortenedFileError(const std::string& path);

// "what path: " and the text of errno, the path made printable.
std::string systemError(const std::string& what, const std::string& path);

}  // namespace zk::datafile
