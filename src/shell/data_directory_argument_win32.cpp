#include "shell/data_directory_argument.h"

#include "data/windows_path.h"

namespace zk::data_directory_detail {

PathKind pathKind(const std::string& path) {
    if (path.empty()) return PathKind::Missing;
    const DWORD attributes = ::GetFileAttributesW(windowsPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Directory : PathKind::Other;
}

}  // namespace zk::data_directory_detail
