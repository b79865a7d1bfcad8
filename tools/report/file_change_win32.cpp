// Changes of the data file on Windows: polled. (ReadDirectoryChangesW is
// not what wine reliably gives, and a look ten times a second at one file
// costs next to nothing.)

#include "report/file_change.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "data/windows_path.h"

namespace zk::report {

FileState fileState(const std::string& path) {
    // No access asked for, every sharing allowed: looking never stands in
    // the way of the program saving the file.
    const HANDLE file = ::CreateFileW(windowsPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known) return {};
    FileState state;
    state.exists = true;
    state.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    state.modified = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                               info.ftLastWriteTime.dwLowDateTime);
    state.volume = info.dwVolumeSerialNumber;
    state.identity = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return state;
}

std::unique_ptr<ChangeSource> watchFileChanges(const std::string& path) {
    return std::make_unique<PollingChangeSource>(path);
}

}  // namespace zk::report
