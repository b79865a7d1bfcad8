// Quoting a text from outside in a message: what stays as it is and what is
// written as \xNN.

#include "text/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct PrintableCase {
    const char* name;
    std::string_view text;
    std::string_view shown;
};

TEST(Printable, EscapesEveryControlAndEveryByteThatIsNotUtf8) {
    using namespace std::string_view_literals;
    const PrintableCase cases[] = {
        {"empty", "", ""},
        {"ASCII path", "examples/sub dir/", "examples/sub dir/"},
        {"backslash of a Windows path stays", "C:\\verseny\\", "C:\\verseny\\"},
        {"Hungarian letters", "Üstökös őz űr", "Üstökös őz űr"},
        {"box drawing and emoji", "\xE2\x95\x94\xF0\x9F\x98\x80", "\xE2\x95\x94\xF0\x9F\x98\x80"},
        {"NUL", "a\0b"sv, "a\\x00b"},
        {"Esc of a colour sequence", "\x1B[31mred", "\\x1B[31mred"},
        {"tab, line feed, carriage return", "\t\n\r", "\\x09\\x0A\\x0D"},
        {"DEL", "\x7F", "\\x7F"},
        {"U+0080, first C1 control", "\xC2\x80", "\\xC2\\x80"},
        {"U+009B, the one-character CSI", "\xC2\x9B" "31m", "\\xC2\\x9B31m"},
        {"U+009F, last C1 control", "\xC2\x9F", "\\xC2\\x9F"},
        {"U+00A0, first after the C1 controls", "\xC2\xA0", "\xC2\xA0"},
        {"raw CSI byte", "\x9B" "2J", "\\x9B2J"},
        {"raw bytes 0x80 and 0x9F", "\x80\x9F", "\\x80\\x9F"},
        {"Latin-2 byte of a non-UTF-8 name", "F\xF5z", "F\\xF5z"},
        {"lead byte at the end", "a\xC3", "a\\xC3"},
        {"lead byte before ASCII", "\xC3" "A", "\\xC3A"},
        {"three-byte sequence cut short", "\xE2\x95" "A", "\\xE2\\x95A"},
        {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"overlong C1 control", "\xE0\x82\x9B", "\\xE0\\x82\\x9B"},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"five-byte lead", "\xF8\x88", "\\xF8\\x88"},
        {"bad byte between good letters", "á\xFFé", "á\\xFFé"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zk::utf8::printable(c.text), c.shown) << c.name;
    }
}

}  // namespace
