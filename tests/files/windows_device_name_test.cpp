// The names Windows opens as devices, told apart from file names that only
// look like them.

#include <gtest/gtest.h>

#include "files/windows_device_name.h"

namespace zk::files {
namespace {

TEST(WindowsDeviceName, TellsTheDevicesFromFiles) {
    const struct {
        const char* path;
        std::optional<std::string> device;
    } cases[] = {
        {"NUL", "NUL"},
        {"nul.html", "NUL"},
        {"C:\\web\\Nul.tar.gz", "NUL"},
        {"C:NUL", "NUL"},
        {"out/aux.txt", "AUX"},
        {"NUL .txt", "NUL"},
        {"COM1", "COM1"},
        {"com9.csv", "COM9"},
        {"LPT3:", "LPT3"},
        {"COM\xC2\xB9", "COM\xC2\xB9"},
        {"CON", "CON"},
        {"conout$", "CONOUT$"},
        {"CONIN$.txt", "CONIN$"},
        {"prn", "PRN"},
        {"\\\\.\\COM1", "\\\\.\\"},
        {"//./pipe/x", "\\\\.\\"},
        {"eredmeny.html", std::nullopt},
        {"COM0", std::nullopt},
        {"COM10", std::nullopt},
        {"LPT", std::nullopt},
        {"nul-list.html", std::nullopt},
        {"console.txt", std::nullopt},
        {"aux/eredmeny.txt", std::nullopt},
        {"\\\\?\\C:\\web\\nul.html", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsDeviceName(c.path), c.device) << c.path;
}

}  // namespace
}  // namespace zk::files
