#include "report/console_output.h"

#include <cerrno>
#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "shell/standard_output.h"
#include "text/cp852.h"

namespace zk::report {

std::wstring consoleText(const std::string& bytes, OutputEncoding encoding) {
    std::wstring text;
    if (encoding == OutputEncoding::Cp852) {
        // The lower half is ASCII, line ends included (the texts' control
        // bytes are "?" by now); the upper half is in the Basic Multilingual
        // Plane.
        text.reserve(bytes.size());
        for (unsigned char byte : bytes) {
            text.push_back(byte < 0x80 ? static_cast<wchar_t>(byte) : static_cast<wchar_t>(cp852::toUnicode(byte)));
        }
        return text;
    }
    if (bytes.empty()) return text;
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    text.resize(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
    return text;
}

namespace {

bool writeToConsole(HANDLE console, const std::wstring& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t rest = text.size() - done;
        const DWORD chunk = rest > 16384 ? 16384 : static_cast<DWORD>(rest);
        DWORD written = 0;
        if (!::WriteConsoleW(console, text.data() + done, chunk, &written, nullptr) || written == 0) {
            errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool writeStandardOutput(const std::string& bytes, OutputEncoding encoding) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != INVALID_HANDLE_VALUE && out != nullptr && ::GetConsoleMode(out, &mode)) {
        std::fflush(stdout);
        return writeToConsole(out, consoleText(bytes, encoding));
    }
    return writeWhole(stdout, bytes);
}

}  // namespace zk::report
