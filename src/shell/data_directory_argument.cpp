#include "shell/data_directory_argument.h"

#include <cctype>

#include "data/competition.h"
#include "data/loader.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk {
namespace {

using data_directory_detail::PathKind;
using data_directory_detail::pathKind;

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

bool isSeparator(char ch) { return ch == '/' || (kWindows && ch == '\\'); }

// Whether directory + name is a name inside it: it ends in a separator (on
// Windows also a drive's colon, "C:" naming the drive's current folder).
bool endsInSeparator(std::string_view directory) {
    return !directory.empty() && (isSeparator(directory.back()) || (kWindows && directory.back() == ':'));
}

// The separator a folder without one gets: on Windows the kind the
// argument already uses, a backslash when it uses none.
char separatorFor(std::string_view directory) {
    if (!kWindows) return '/';
    return directory.find('/') != std::string_view::npos && directory.find('\\') == std::string_view::npos ? '/'
                                                                                                             : '\\';
}

bool sameFileName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (!kWindows) return a == b;
    // Windows compares file names regardless of case.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The folder part of a path that ends in the data file's name (alone, or
// after a separator), else nothing.
bool splitDataFilePath(std::string_view path, std::string_view& directory) {
    if (path.size() < DataFileName.size()) return false;
    const std::size_t start = path.size() - DataFileName.size();
    if (!sameFileName(path.substr(start), DataFileName)) return false;
    if (start > 0 && !endsInSeparator(path.substr(0, start))) return false;
    directory = path.substr(0, start);
    return true;
}

}  // namespace

std::string resolveDataDirectory(std::string_view argument) {
    if (argument.empty()) return {};
    const std::string given(argument);
    if (pathKind(dataFilePath(given)) != PathKind::Missing) return given;

    std::string_view meant = argument;
    // The quote the command prompt leaves of "C:\Verseny 2024\": only a
    // single one, and only where a quote cannot be part of a file name.
    if (kWindows && meant.size() > 1 && meant.back() == '"' && meant[meant.size() - 2] != '"') {
        meant.remove_suffix(1);
        if (pathKind(dataFilePath(meant)) != PathKind::Missing) return std::string(meant);
    }
    std::string_view directory;
    if (splitDataFilePath(meant, directory) && pathKind(std::string(meant)) == PathKind::Other) {
        return std::string(directory);
    }
    if (!endsInSeparator(meant) && pathKind(std::string(meant)) == PathKind::Directory) {
        return std::string(meant) + separatorFor(meant);
    }
    return given;
}

bool dataDirectoryFits(std::string_view directory) {
    return directory.size() <= decltype(Competition::dataDirectory)::capacity;
}

std::string overlongDataDirectoryMessage(std::string_view directory) {
    const std::string path = std::string(directory) + std::string(DataFileName);
    return fillIn(tr("cannot open the data file {0}: the directory name is longer than {1} bytes"),
                  {utf8::printable(path), std::to_string(decltype(Competition::dataDirectory)::capacity)});
}

std::string cannotOpenDataFileMessage(std::string_view path, std::string_view reason) {
    return fillIn(tr("cannot open the data file {0}: {1}"), {utf8::printable(path), reason});
}

}  // namespace zk
