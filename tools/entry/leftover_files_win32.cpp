/*
 * Searches the folder with a wildcard on the target's name and deletes the matches that also pass
 * isAtomicWriteTemporary.
 */
#include "entry/leftover_files.h"

#include "data/windows_path.h"
#include "files/atomic_file.h"

namespace zk::entry {

int removeLeftoverTemporaries(const std::string& dataDirectory, std::string_view targetName) {
    const std::string pattern = dataDirectory + std::string(targetName) + ".*";
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(windowsPath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        // In a do-while, continue goes to the FindNextFileW condition, so a skipped entry still
        // moves the search on. Reparse points include symbolic links.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::string name = utf8OfWide(found.cFileName);
        if (!files::isAtomicWriteTemporary(name, targetName)) continue;
        if (::DeleteFileW(windowsPath(dataDirectory + name).c_str())) ++removed;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return removed;
}

}  // namespace zk::entry
