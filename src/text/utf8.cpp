#include "text/utf8.h"

namespace zk::utf8 {

void append(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, append(bytes, c));
}

std::u16string toUtf16(std::string_view text) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const DecodedCharacter d = decodeAt(text, at);
        at += d.length;
        const char32_t c = d.character;
        if (d.status != Decoded::Character || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out.push_back(kReplacement);
        } else if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

}  // namespace zk::utf8
