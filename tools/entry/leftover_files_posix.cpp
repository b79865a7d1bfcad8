#include "entry/leftover_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/atomic_file.h"

namespace zk::entry {

int removeLeftoverTemporaries(const std::string& dataDirectory, std::string_view targetName) {
    DIR* folder = ::opendir(dataDirectory.empty() ? "." : dataDirectory.c_str());
    if (!folder) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!files::isAtomicWriteTemporary(entry->d_name, targetName)) continue;
        const std::string path = dataDirectory + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}

}  // namespace zk::entry
