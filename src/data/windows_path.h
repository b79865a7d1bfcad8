#pragma once
// Windows only: a path as the programs hold it (UTF-8, see
// shell/program_arguments.h) for the wide-character file functions. Bytes
// that are no valid UTF-8 are taken in the ANSI code page, as they came.
// And back: a wide text the system gives (a file or user name, an
// argument) as UTF-8.

#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zk {

inline std::wstring windowsPath(const std::string& path) {
    if (path.empty()) return {};
    const int size = static_cast<int>(path.size());
    UINT codePage = CP_UTF8;
    int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length == 0) {
        codePage = CP_ACP;
        length = ::MultiByteToWideChar(codePage, 0, path.data(), size, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, path.data(), size, wide.data(),
                          length);
    return wide;
}

// A NUL-ended wide text as UTF-8; empty for an empty one.
inline std::string utf8OfWide(const wchar_t* wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string text(static_cast<std::size_t>(length - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace zk
