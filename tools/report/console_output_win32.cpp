#include "report/console_output.h"

#include <cstdio>

#include "shell/standard_output.h"
#include "text/cp852.h"
#include "text/utf8.h"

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
    // The same UTF-16 as every program's messages get.
    const std::u16string utf16 = utf8::toUtf16(bytes);
    text.assign(utf16.begin(), utf16.end());
    return text;
}

bool writeStandardOutput(const std::string& bytes, OutputEncoding encoding) {
    if (!isConsole(stdout)) return writeWhole(stdout, bytes);
    if (encoding == OutputEncoding::Utf8) return writeText(stdout, bytes);
    const std::wstring text = consoleText(bytes, encoding);
    return writeConsole(stdout, std::u16string(text.begin(), text.end()));
}

}  // namespace zk::report
