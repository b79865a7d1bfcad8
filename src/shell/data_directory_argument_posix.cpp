#include "shell/data_directory_argument.h"

#include <sys/stat.h>

namespace zk::data_directory_detail {

PathKind pathKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Directory : PathKind::Other;
}

}  // namespace zk::data_directory_detail
