// The text zerkam15-report hands a Windows console: the same characters as
// the bytes mean in their encoding, line ends kept as line ends.

#include <gtest/gtest.h>

#include <string>

#include "report/console_output.h"

namespace zk::report {
namespace {

struct ConsoleCase {
    const char* what;
    std::string bytes;
    OutputEncoding encoding;
    std::wstring shown;
};

TEST(ConsoleText, ShowsTheCharactersOfBothEncodings) {
    const ConsoleCase cases[] = {
        {"UTF-8 letters", "\xC5\x90z \xC3\xBCst\xC3\xB6k\xC3\xB6s\n", OutputEncoding::Utf8, L"\u0150z \u00FCst\u00F6k\u00F6s\n"},
        {"UTF-8 PC glyphs and CSV line ends", "\xE2\x98\xBA;\xC3\x97\r\n", OutputEncoding::Utf8, L"\u263A;\u00D7\r\n"},
        {"code page 852 letters", "\x8A\xEB\x82\xA0 \x8B\xFB\n", OutputEncoding::Cp852, L"\u0150\u0170\u00E9\u00E1 \u0151\u0171\n"},
        {"code page 852 frames and the mark", "\xC9\xCD\xBB \x9E", OutputEncoding::Cp852, L"\u2554\u2550\u2557 \u00D7"},
        {"code page 852 line ends stay", "a\r\nb\n\n", OutputEncoding::Cp852, L"a\r\nb\n\n"},
        {"nothing", "", OutputEncoding::Utf8, L""},
    };
    for (const ConsoleCase& c : cases) EXPECT_EQ(consoleText(c.bytes, c.encoding), c.shown) << c.what;
}

}  // namespace
}  // namespace zk::report
