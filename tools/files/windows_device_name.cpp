#include "files/windows_device_name.h"

namespace zk::files {

std::optional<std::string> windowsDeviceName(std::string_view path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 4 && separator(path[0]) && separator(path[1]) && (path[2] == '.' || path[2] == '?') &&
        separator(path[3])) {
        // \\.\ names a device; after \\?\ the name is taken as it is
        // written, a device name too.
        if (path[2] == '.') return std::string("\\\\.\\");
        return std::nullopt;
    }
    std::size_t start = path.size();
    while (start > 0 && !separator(path[start - 1]) && !(start == 2 && path[1] == ':')) --start;
    std::string_view name = path.substr(start);
    // The device is what comes before the first dot or colon, spaces at its
    // end left out: "NUL", "nul.html", "NUL .txt", "COM1:".
    name = name.substr(0, name.find_first_of(".:"));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string upper;
    for (char c : name) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (upper == device) return upper;
    }
    if (upper.size() >= 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0)) {
        const std::string_view number = std::string_view(upper).substr(3);
        if ((number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
            number == "\xC2\xB2" || number == "\xC2\xB3") {
            return upper;
        }
    }
    return std::nullopt;
}

}  // namespace zk::files
