#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string_view>

#include "data/data_file_reader.h"
#include "files/file_error.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::datafile {

using files::fileError;

constexpr std::string_view kDataFileName = "15korvex.dat";

bool endsWithSeparator(const std::string& path) {
    if (path.empty()) return false;
#ifdef _WIN32
    return path.back() == '/' || path.back() == '\\';
#else
    return path.back() == '/';
#endif
}

std::string dataFileArgument(const std::string& argument) {
    // The argument is UTF-8 on every system: read as such, also where the
    // system's own paths are wide.
    std::u8string utf8;
    for (char c : argument) utf8 += static_cast<char8_t>(c);
    std::error_code ignored;
    if (argument.empty() || !std::filesystem::is_directory(std::filesystem::path(utf8), ignored)) return argument;
#ifdef _WIN32
    const char separator = '\\';
#else
    const char separator = '/';
#endif
    return argument + (endsWithSeparator(argument) ? "" : std::string(1, separator)) + std::string(kDataFileName);
}

bool openRegularFile(DataFileReader& file, const std::string& path, std::string& error) {
    errno = 0;
    if (file.open(path)) return true;
    error = errno != 0 ? fileError(tr("cannot open {0}"), path)
                       : fillIn(tr("cannot read {0}: not a regular file"), {utf8::printable(path)});
    return false;
}

std::string shortenedFileError(const std::string& path) {
    return fillIn(tr("cannot read {0}: the file became shorter while it was read"), {utf8::printable(path)});
}

bool readFileStart(const std::string& path, std::size_t most, std::uint64_t& size, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
    DataFileReader file;
    if (!openRegularFile(file, path, error)) return false;
    size = file.sizeWhenOpened();
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, most)));
    std::size_t got = 0;
    if (!file.readUpTo(bytes.data(), bytes.size(), got)) {
        error = fileError(tr("cannot read {0}"), path);
        return false;
    }
    if (got < bytes.size()) {
        error = shortenedFileError(path);
        return false;
    }
    return true;
}

}  // namespace zk::datafile
