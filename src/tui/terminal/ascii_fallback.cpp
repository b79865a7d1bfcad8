#include "tui/terminal/ascii_fallback.h"

#include "text/cp852.h"
#include "text/utf8.h"

namespace zk::terminal {
namespace {

struct Letter {
    char32_t unicode;
    unsigned char latin2;
    char base;
};

// The 18 Hungarian accented letters.
constexpr Letter kHungarianLetters[] = {
    {U'á', 0xE1, 'a'}, {U'é', 0xE9, 'e'}, {U'í', 0xED, 'i'}, {U'ó', 0xF3, 'o'}, {U'ö', 0xF6, 'o'},
    {U'ő', 0xF5, 'o'}, {U'ú', 0xFA, 'u'}, {U'ü', 0xFC, 'u'}, {U'ű', 0xFB, 'u'}, {U'Á', 0xC1, 'A'},
    {U'É', 0xC9, 'E'}, {U'Í', 0xCD, 'I'}, {U'Ó', 0xD3, 'O'}, {U'Ö', 0xD6, 'O'}, {U'Ő', 0xD5, 'O'},
    {U'Ú', 0xDA, 'U'}, {U'Ü', 0xDC, 'U'}, {U'Ű', 0xDB, 'U'},
};

char asciiOfUnicode(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return static_cast<char>(c);
    for (const Letter& letter : kHungarianLetters) {
        if (letter.unicode == c) return letter.base;
    }
    switch (c) {
        case U'─': return '-';
        case U'═': return '=';
        case U'│':
        case U'║': return '|';
        case U'×': return 'x';
        case U'■': return '#';
        default: break;
    }
    if (c >= 0x2500 && c <= 0x257F) return '+';  // the other box drawing: corners and junctions
    if (c >= 0x2580 && c <= 0x259F) return '#';  // blocks and shades
    return '?';
}

}  // namespace

char asciiGlyph(unsigned char cp852Byte) { return asciiOfUnicode(cp852::toUnicode(cp852Byte)); }

std::string asciiText(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, at);
        out += d.status == utf8::Decoded::Character ? asciiOfUnicode(d.character) : '?';
        at += d.length;
    }
    return out;
}

int hungarianLetterOfLatin2(unsigned char byte) {
    for (const Letter& letter : kHungarianLetters) {
        if (letter.latin2 == byte) return cp852::fromUnicode(letter.unicode);
    }
    return -1;
}

}  // namespace zk::terminal
