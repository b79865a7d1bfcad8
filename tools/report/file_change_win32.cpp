// Changes of the data file on Windows: what ReadDirectoryChangesW tells of
// its folder, filtered by the file's name (a file renamed into place is a
// save that has ended; Windows tells of no close, so a write is a change
// that waits for the quiet period), and a look at the file's state at every
// poll interval all the same, for a folder whose changes the system does
// not tell (network shares, and wine where it gives no notices).

#include "report/file_change.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "data/windows_path.h"
#include "report/stop_request.h"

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

namespace {

bool sameName(const std::wstring& a, const wchar_t* b, std::size_t length) {
    if (a.size() != length) return false;
    for (std::size_t k = 0; k < length; ++k) {
        if (std::towlower(a[k]) != std::towlower(b[k])) return false;
    }
    return true;
}

class DirectoryChangeSource : public ChangeSource {
public:
    DirectoryChangeSource(std::string path, HANDLE folder, std::wstring name)
        : path_(std::move(path)), folder_(folder), name_(std::move(name)), last_(fileState(path_)),
          buffer_(16 * 1024) {
        overlapped_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        listening_ = overlapped_.hEvent != nullptr && listen();
    }
    ~DirectoryChangeSource() override {
        if (listening_) {
            ::CancelIoEx(folder_, &overlapped_);
            DWORD ignored = 0;
            ::GetOverlappedResult(folder_, &overlapped_, &ignored, TRUE);
        }
        if (overlapped_.hEvent != nullptr) ::CloseHandle(overlapped_.hEvent);
        if (folder_ != INVALID_HANDLE_VALUE) ::CloseHandle(folder_);
    }
    DirectoryChangeSource(const DirectoryChangeSource&) = delete;
    DirectoryChangeSource& operator=(const DirectoryChangeSource&) = delete;

    ChangeWait waitForChange(std::optional<std::chrono::milliseconds> limit) override {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        for (;;) {
            if (stopRequested()) return ChangeWait::Stopped;
            auto pause = PollInterval;
            if (limit) {
                const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
                if (waited >= *limit) return ChangeWait::Quiet;
                pause = std::min(pause, *limit - waited);
            }
            if (listening_ && ::WaitForSingleObject(overlapped_.hEvent, static_cast<DWORD>(pause.count())) ==
                                  WAIT_OBJECT_0) {
                const std::optional<ChangeWait> told = takeNotices();
                if (told) {
                    last_ = fileState(path_);
                    return *told;
                }
                continue;
            }
            if (!listening_) ::Sleep(static_cast<DWORD>(pause.count()));
            const FileState now = fileState(path_);
            if (now != last_) {
                last_ = now;
                return ChangeWait::Changed;
            }
        }
    }

private:
    bool listen() {
        ::ResetEvent(overlapped_.hEvent);
        return ::ReadDirectoryChangesW(folder_, buffer_.data(), static_cast<DWORD>(buffer_.size() * sizeof(DWORD)),
                                       FALSE,
                                       FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE |
                                           FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION,
                                       nullptr, &overlapped_, nullptr) != 0;
    }

    // The notices come so far, as one: the last of them about the file
    // decides; none when none was about it. A queue that overflowed may
    // have held one.
    std::optional<ChangeWait> takeNotices() {
        DWORD bytes = 0;
        const bool got = ::GetOverlappedResult(folder_, &overlapped_, &bytes, FALSE) != 0;
        std::optional<ChangeWait> seen;
        if (!got || bytes == 0) {
            seen = ChangeWait::Changed;
        } else {
            const auto* base = reinterpret_cast<const unsigned char*>(buffer_.data());
            for (DWORD at = 0;;) {
                const auto* notice = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(base + at);
                if (sameName(name_, notice->FileName, notice->FileNameLength / sizeof(WCHAR))) {
                    seen = notice->Action == FILE_ACTION_RENAMED_NEW_NAME ? ChangeWait::Saved : ChangeWait::Changed;
                }
                if (notice->NextEntryOffset == 0) break;
                at += notice->NextEntryOffset;
            }
        }
        listening_ = listen();
        // The folder gone, say: only polling from now on, and the folder
        // let go of, so that it can be removed and made again.
        if (!listening_) {
            ::CloseHandle(folder_);
            folder_ = INVALID_HANDLE_VALUE;
        }
        return seen;
    }

    std::string path_;
    HANDLE folder_;
    std::wstring name_;
    FileState last_;
    std::vector<DWORD> buffer_;  // DWORD-aligned, as the notices must be
    OVERLAPPED overlapped_{};
    bool listening_ = false;
};

}  // namespace

std::unique_ptr<ChangeSource> watchFileChanges(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::wstring name = windowsPath(slash == std::string::npos ? path : path.substr(slash + 1));
    const HANDLE handle = ::CreateFileW(windowsPath(folder).c_str(), FILE_LIST_DIRECTORY,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::make_unique<PollingChangeSource>(path);
    return std::make_unique<DirectoryChangeSource>(path, handle, name);
}

}  // namespace zk::report
