#include "file_io.h"

#include <algorithm>
#include <cerrno>

#include "data/data_file_reader.h"
#include "shared/file_error.h"
#include "text/printable.h"

namespace zk::datafile {

using tools::systemError;

bool openRegularFile(DataFileReader& file, const std::string& path, std::string& error) {
    errno = 0;
    if (file.open(path)) return true;
    error = errno != 0 ? systemError("cannot open", path) : "cannot read " + utf8::printable(path) + ": not a regular file";
    return false;
}

std::string shortenedFileError(const std::string& path) {
    return "cannot read " + utf8::printable(path) + ": the file became shorter while it was read";
}

bool readFileStart(const std::string& path, std::size_t most, std::uint64_t& size, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    DataFileReader file;
    if (!openRegularFile(file, path, error)) return false;
    size = file.sizeWhenOpened();
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, most)));
    std::size_t got = 0;
    if (!file.readUpTo(bytes.data(), bytes.size(), got)) {
        error = systemError("cannot read", path);
        return false;
    }
    if (got < bytes.size()) {
        error = shortenedFileError(path);
        return false;
    }
    return true;
}

}  // namespace zk::datafile
