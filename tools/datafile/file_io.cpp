#include "file_io.h"

#include <cerrno>

#include "data/data_file_reader.h"
#include "shared/file_error.h"
#include "text/printable.h"

namespace zk::datafile {

using tools::systemError;

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    DataFileReader file;
    errno = 0;
    if (!file.open(path)) {
        error = errno != 0 ? systemError("cannot open", path) : "cannot read " + utf8::printable(path) + ": not a regular file";
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (!file.readUpTo(buffer, sizeof buffer, got)) {
            error = systemError("cannot read", path);
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (got < sizeof buffer) break;
    }
    return true;
}

}  // namespace zk::datafile
