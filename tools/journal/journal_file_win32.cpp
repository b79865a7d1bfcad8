// The journal on Windows: the name itself opened (a reparse point is not
// followed), one WriteFile of the entry at its end, FlushFileBuffers; a
// failed append cut back with SetEndOfFile.

#include "journal/journal_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "data/data_file_reader.h"
#include "data/windows_path.h"
#include "files/windows_error.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::journal {

// Missing is told apart from Failed before any open, and leaves error untouched, because a folder
// without a journal is an ordinary case for the caller.
JournalRead readJournalText(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    const files::FileKind kind = files::fileKindOf(path);
    if (kind == files::FileKind::Missing) return JournalRead::Missing;
    DataFileReader file;
    // Cleared so that the message below cannot carry a reason left over from an earlier call;
    // errno is used only for a regular file, any other kind explains itself.
    errno = 0;
    if (!file.open(path)) {
        error = fillIn(tr("cannot read the journal {0}: {1}"),
                       {utf8::printable(path), kind == files::FileKind::Regular ? std::string(std::strerror(errno))
                                                                                : files::fileKindProblem(kind)});
        return JournalRead::Failed;
    }
    text.resize(static_cast<std::size_t>(file.sizeWhenOpened()));
    std::size_t got = 0;
    if (!file.readUpTo(reinterpret_cast<unsigned char*>(text.data()), text.size(), got)) {
        error = files::fileError(tr("cannot read the journal {0}"), path);
        return JournalRead::Failed;
    }
    // Keeps only what arrived: if 500 bytes were expected and 480 came, the 20 zero bytes that
    // resize added are dropped and never parsed.
    text.resize(got);
    return JournalRead::Read;
}

bool appendToJournal(const std::string& path, std::string_view text, const AppendOptions& options,
                     std::string& error) {
    const files::FileKind kind = files::fileKindOf(path);
    if (kind != files::FileKind::Missing && kind != files::FileKind::Regular) {
        error = fillIn(tr("cannot write the journal {0}: {1}"), {utf8::printable(path), files::fileKindProblem(kind)});
        // No system call failed here, and JournalledFolder::write copies errno into its outcome,
        // so an old value must not remain.
        errno = 0;
        return false;
    }
    // Read access is for the look at the last byte below; OPEN_ALWAYS creates the journal at the
    // first append.
    HANDLE file = ::CreateFileW(windowsPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    LARGE_INTEGER size{};
    // Guards the cut in failWith: if GetFileSizeEx fails, size may still be 0, and cutting there
    // would empty an existing journal.
    bool sizeKnown = false;
    // A failed append takes back what it wrote, so that the journal stays
    // whole entries only.
    auto failWith = [&](DWORD code) {
        error = fillIn(tr("cannot write the journal {0}: {1}"), {utf8::printable(path), files::windowsErrorText(code)});
        if (file != INVALID_HANDLE_VALUE) {
            // SetEndOfFile cuts at the file pointer, so the pointer goes back first: with 1200
            // bytes before and 300 written, the file ends at 1200 again.
            if (sizeKnown && ::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) != 0) ::SetEndOfFile(file);
            ::CloseHandle(file);
            // Removes only an empty file whose name was free at the first look, so a failed first
            // append leaves no empty journal.
            if (sizeKnown && kind == files::FileKind::Missing && size.QuadPart == 0) {
                ::DeleteFileW(windowsPath(path).c_str());
            }
        }
        // Set last, since the clean-up calls above may change errno.
        errno = code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL ? ENOSPC
                : code == ERROR_ACCESS_DENIED                             ? EACCES
                                                                          : EIO;
        return false;
    };
    if (file == INVALID_HANDLE_VALUE) return failWith(::GetLastError());
    if (::GetFileSizeEx(file, &size) == 0) return failWith(::GetLastError());
    sizeKnown = true;
    // Without a hook each step passes; -1 stands where a descriptor would go, as this code has
    // only a HANDLE.
    auto step = [&](JournalStep at) { return !options.stepHook || options.stepHook(at, -1); };
    if (!step(JournalStep::Opened)) return failWith(ERROR_WRITE_FAULT);
    std::string whole;
    if (size.QuadPart > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xffffffff);
        // The 64-bit position is split in two: for a size of 4294967297 the last byte is at
        // 4294967296, so Offset is 0 and OffsetHigh is 1.
        at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
        char last = '\n';
        DWORD got = 0;
        if (::ReadFile(file, &last, 1, &got, &at) == 0 || got != 1) return failWith(::GetLastError());
        // Ends a torn last line so that the new entry starts on its own line; being part of the
        // same write, the newline is cut back with it on failure.
        if (last != '\n') whole += '\n';
    }
    whole += text;
    // At the end (the folder's lock keeps every other writer out), so that
    // a failure can cut the file back.
    if (::SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_END) == 0) return failWith(::GetLastError());
    DWORD written = 0;
    if (::WriteFile(file, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr) == 0 ||
        written != whole.size()) {
        return failWith(::GetLastError());
    }
    if (!step(JournalStep::Written)) return failWith(ERROR_WRITE_FAULT);
    if (options.durable && ::FlushFileBuffers(file) == 0) return failWith(::GetLastError());
    if (!step(JournalStep::Flushed)) return failWith(ERROR_WRITE_FAULT);
    ::CloseHandle(file);
    return true;
}

// Joins user and host as "user@host"; a name that cannot be had leaves its side empty, so a
// failure still gives a usable text such as "@HOST".
std::string stationName() {
    wchar_t host[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD hostLength = MAX_COMPUTERNAME_LENGTH + 1;
    if (::GetComputerNameW(host, &hostLength) == 0) host[0] = L'\0';
    wchar_t user[257] = {};
    DWORD userLength = 257;
    if (::GetUserNameW(user, &userLength) == 0) user[0] = L'\0';
    return utf8::printable(utf8OfWide(user)) + "@" + utf8::printable(utf8OfWide(host));
}

}  // namespace zk::journal
