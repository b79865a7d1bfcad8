#include "entry/leftover_files.h"

#include "data/windows_path.h"
#include "files/atomic_file.h"

namespace zk::entry {
namespace {

std::string utf8Of(const wchar_t* wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string text(static_cast<std::size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

int removeLeftoverTemporaries(const std::string& dataDirectory, std::string_view targetName) {
    const std::string pattern = dataDirectory + std::string(targetName) + ".*";
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(windowsPath(pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int removed = 0;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::string name = utf8Of(found.cFileName);
        if (!files::isAtomicWriteTemporary(name, targetName)) continue;
        if (::DeleteFileW(windowsPath(dataDirectory + name).c_str())) ++removed;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return removed;
}

}  // namespace zk::entry
