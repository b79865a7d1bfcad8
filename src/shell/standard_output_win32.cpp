#include "shell/standard_output.h"

#include <cerrno>
#include <cstdint>
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "text/utf8.h"

namespace zk {

void useBinaryStandardStreams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

namespace {

// The stream's console, or nullptr when it is a file, a pipe or nothing.
HANDLE consoleOf(std::FILE* stream) {
    const int descriptor = ::_fileno(stream);
    if (descriptor < 0) return nullptr;
    const std::intptr_t os = ::_get_osfhandle(descriptor);
    if (os == -1 || os == -2) return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(os);
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) ? handle : nullptr;
}

bool writeToConsole(HANDLE console, std::u16string_view text) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::size_t done = 0;
    while (done < text.size()) {
        std::size_t chunk = text.size() - done;
        if (chunk > 16384) {
            chunk = 16384;
            // A surrogate pair stays in one call.
            if (text[done + chunk - 1] >= 0xD800 && text[done + chunk - 1] <= 0xDBFF) --chunk;
        }
        DWORD written = 0;
        if (!::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(text.data() + done),
                             static_cast<DWORD>(chunk), &written, nullptr) ||
            written == 0) {
            errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool isConsole(std::FILE* stream) { return consoleOf(stream) != nullptr; }

bool writeConsole(std::FILE* stream, std::u16string_view text) {
    const HANDLE console = consoleOf(stream);
    if (console == nullptr) {
        errno = EBADF;
        return false;
    }
    // What the stream holds yet goes first, in its order.
    if (std::fflush(stream) != 0) return false;
    return writeToConsole(console, text);
}

bool writeText(std::FILE* stream, std::string_view utf8) {
    if (!isConsole(stream)) return writeWhole(stream, utf8);
    return writeConsole(stream, utf8::toUtf16(utf8));
}

}  // namespace zk
