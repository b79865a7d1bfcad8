// What reaches the terminal for each code page 852 byte: one printable
// character one column wide, so that no byte acts as a control code and no
// row shifts.

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <cwctype>

#include "text/cp852.h"

namespace {

class Utf8Locale : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

TEST_F(Utf8Locale, EveryByteIsOnePrintableColumn) {
    for (int byte = 0; byte < 256; ++byte) {
        auto glyph = static_cast<wchar_t>(zk::cp852::toUnicode(static_cast<unsigned char>(byte)));
        EXPECT_EQ(::wcwidth(glyph), 1) << "byte 0x" << std::hex << byte;
        EXPECT_FALSE(std::iswcntrl(static_cast<wint_t>(glyph))) << "byte 0x" << std::hex << byte;
    }
}

}  // namespace
