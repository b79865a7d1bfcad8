/*
 * Turns a Windows error code into a text through FormatMessageA, trimmed of its line end.
 */
#include "files/windows_error.h"

#include <windows.h>

namespace zk::files {

std::string windowsErrorText(unsigned long code) {
    char text[256] = {};
    const DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                     sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    // A failed lookup gives n = 0 and so an empty message: code 5 would read "error 5".
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace zk::files
