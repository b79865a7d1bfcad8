#pragma once
// Reading the start of a data file (the writing is shared/atomic_file.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_file_reader.h"

namespace zk::datafile {

// The data file that a command-line argument names: in a folder, its
// "15korvex.dat" (the separator added when the folder is given without
// it); anything else, the file itself, as it stands.
std::string dataFileArgument(const std::string& argument);

// The file's length when it was opened, and its first bytes up to most.
// Only a regular file is read, and never beyond that length. False with a
// message in error when the file cannot be read.
bool readFileStart(const std::string& path, std::size_t most, std::uint64_t& size, std::vector<std::uint8_t>& bytes,
                   std::string& error);

// Opens path for reading, only a regular file. False with a message in
// error when it cannot be opened or is no regular file.
bool openRegularFile(DataFileReader& file, const std::string& path, std::string& error);
// The message for a file that ended before the length it had when opened.
std::string shortenedFileError(const std::string& path);

}  // namespace zk::datafile
