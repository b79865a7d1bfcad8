#include "shell/data_directory_argument.h"

#include "data/competition.h"
#include "data/loader.h"
#include "text/printable.h"

namespace zk {

bool dataDirectoryFits(std::string_view directory) {
    return directory.size() <= decltype(Competition::dataDirectory)::capacity;
}

std::string overlongDataDirectoryMessage(std::string_view directory) {
    const std::string path = std::string(directory) + std::string(DataFileName);
    return "cannot open the data file " + utf8::printable(path) + ": the directory name is longer than " +
           std::to_string(decltype(Competition::dataDirectory)::capacity) + " bytes";
}

}  // namespace zk
