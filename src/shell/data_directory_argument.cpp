#include "shell/data_directory_argument.h"

#include "data/competition.h"
#include "data/loader.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk {

bool dataDirectoryFits(std::string_view directory) {
    return directory.size() <= decltype(Competition::dataDirectory)::capacity;
}

std::string overlongDataDirectoryMessage(std::string_view directory) {
    const std::string path = std::string(directory) + std::string(DataFileName);
    return fillIn(tr("cannot open the data file {0}: the directory name is longer than {1} bytes"),
                  {utf8::printable(path), std::to_string(decltype(Competition::dataDirectory)::capacity)});
}

}  // namespace zk
