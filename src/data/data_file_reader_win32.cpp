#include "data/data_file_reader.h"

#include <cerrno>

#include "data/windows_path.h"

namespace zk {
namespace {

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The errno value that tells the same as the Windows error, for the
// messages of the tools.
int errnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        default:
            return EIO;  // also a read that failed
    }
}

}  // namespace

DataFileReader::~DataFileReader() { close(); }

bool DataFileReader::open(const std::string& path) {
    close();
    // Others may go on reading and writing the file meanwhile (the
    // data-entry program keeps it open); no handle is inherited by a child
    // process.
    const std::wstring wide = windowsPath(path);
    const HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A directory of the file's name cannot be opened as a file: it is
        // no regular file, as on POSIX.
        const DWORD attributes = ::GetFileAttributesW(wide.c_str());
        const bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        errno = directory ? 0 : errnoOf(error);
        return false;
    }
    // Only a file on a disk: NUL, CON, COM1 and pipes are refused.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(h);
        errno = 0;
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return true;
}

bool DataFileReader::readUpTo(unsigned char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (handle_ == -1) return false;
    while (got < size) {
        const std::size_t rest = size - got;
        const DWORD chunk = rest > (1u << 30) ? (1u << 30) : static_cast<DWORD>(rest);
        DWORD n = 0;
        if (!::ReadFile(asHandle(handle_), buffer + got, chunk, &n, nullptr)) {
            errno = errnoOf(::GetLastError());
            return false;
        }
        if (n == 0) break;
        got += n;
    }
    return true;
}

void DataFileReader::close() {
    if (handle_ != -1) ::CloseHandle(asHandle(handle_));
    handle_ = -1;
    size_ = 0;
}

}  // namespace zk
