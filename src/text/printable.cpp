#include "text/printable.h"

#include "text/utf8.h"

namespace zk::utf8 {
namespace {

void appendEscaped(std::string& out, std::string_view bytes) {
    constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        out += "\\x";
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
}

// The shortest length that encodes c: a longer sequence is an overlong form.
std::size_t shortestLength(char32_t c) {
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c < 0x10000) return 3;
    return 4;
}

// Well-formed as Unicode defines it, which the decoder leaves to its callers.
bool wellFormed(const DecodedCharacter& d) {
    if (d.status != Decoded::Character) return false;
    if (d.length != shortestLength(d.character)) return false;
    if (d.character >= 0xD800 && d.character <= 0xDFFF) return false;
    return d.character <= 0x10FFFF;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const DecodedCharacter d = decodeAt(text, at);
        // A sequence that is not well-formed gives up its lead byte only; the
        // bytes after it are looked at afresh.
        const bool character = wellFormed(d);
        const std::size_t length = character ? d.length : 1;
        if (character && !isControl(d.character)) {
            shown += text.substr(at, length);
        } else {
            appendEscaped(shown, text.substr(at, length));
        }
        at += length;
    }
    return shown;
}

}  // namespace zk::utf8
