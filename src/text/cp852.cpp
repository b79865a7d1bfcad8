#include "text/cp852.h"

#include "text/utf8.h"

namespace zk::cp852 {

std::string toUtf8(Cp852View text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text.bytes()) utf8::append(out, toUnicode(static_cast<unsigned char>(ch)));
    return out;
}

Cp852Text fromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, i);
        if (d.status == utf8::Decoded::Truncated) {
            out.push_back('?');
            break;
        }
        i += d.length;
        const int b = d.status == utf8::Decoded::Character ? textByteOf(d.character) : -1;
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return Cp852Text::fromBytes(std::move(out));
}

}  // namespace zk::cp852
