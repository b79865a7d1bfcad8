#pragma once
// The data directory as the command line gives it, for every program that
// reads the competition's folder (the viewer, zerkam15-report, the data
// entry).
//
// The argument is joined to "15korvex.dat" as it stands, and that is the
// first thing tried. Only when the joined name names nothing is the
// argument read as a user would have meant it:
//  - on Windows, a single trailing `"` is dropped: the command prompt's
//    "C:\Verseny 2024\" reaches the program as C:\Verseny 2024" (the
//    backslash before the closing quote makes the quote a character);
//  - the path of the data file itself (adat/15korvex.dat) names its folder;
//  - a folder without its trailing separator (adat) gets one.
// When nothing names a file, the directory as given stays, except that a
// folder gets its separator, so that a message names the file that was
// looked for in it.
//
// The competition keeps the directory in 255 bytes (as the file records
// keep their texts), and a longer one would be cut there and name another
// file: the programs refuse it instead, with the same message.

#include <string>
#include <string_view>

namespace zk {

// The directory to join to DataFileName for the argument (empty: the
// current directory). Looks at the file system, changes nothing.
std::string resolveDataDirectory(std::string_view argument);

bool dataDirectoryFits(std::string_view directory);

// "cannot open the data file DIRECTORY15korvex.dat: the directory name is
// longer than 255 bytes", the path made printable; without the program's
// name and the line end.
std::string overlongDataDirectoryMessage(std::string_view directory);

// "cannot open the data file PATH: REASON", the path made printable;
// without the program's name and the line end.
std::string cannotOpenDataFileMessage(std::string_view path, std::string_view reason);

// What a system's file names look like, for resolveDataDirectory.
namespace data_directory_detail {

enum class PathKind { Missing, Directory, Other };
// What path names on this system (a symbolic link followed).
PathKind pathKind(const std::string& path);

}  // namespace data_directory_detail

}  // namespace zk
