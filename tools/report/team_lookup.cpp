#include "report/team_lookup.h"

#include <string>

#include "text/cp852.h"
#include "text/utf8.h"

namespace zk::report {
namespace {

std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The characters of a UTF-8 text; a byte that starts no valid sequence
// stands for itself, mapped outside the range of characters.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, i);
        if (d.status == utf8::Decoded::Character) {
            out.push_back(d.character);
        } else {
            out.push_back(0x110000 + static_cast<unsigned char>(text[i]));
        }
        i += d.length;
    }
    return out;
}

// Lower case of the letters that code page 852 can hold: ASCII, Latin-1
// and Latin Extended-A.
char32_t lowerCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    const bool evenUpper = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (evenUpper && c % 2 == 0) return c + 1;
    if (oddUpper && c % 2 == 1) return c + 1;
    return c;
}

std::u32string folded(std::string_view utf8) {
    std::u32string chars = decodeUtf8(utf8);
    for (char32_t& c : chars) c = lowerCase(c);
    return chars;
}

}  // namespace

std::vector<int> findTeams(const Competition& competition, std::string_view utf8Name) {
    const std::string_view wanted = trimmed(utf8Name);
    std::vector<std::string> names(competition.teamCount + 1);
    for (int i = 1; i <= competition.teamCount; ++i) {
        const std::string utf8 = cp852::toUtf8(competition.teams[i].teamName.text());
        names[i] = std::string(trimmed(utf8));
    }

    std::vector<int> found;
    for (int i = 1; i <= competition.teamCount; ++i) {
        if (names[i] == wanted) found.push_back(i);
    }
    if (!found.empty()) return found;

    const std::u32string wantedFolded = folded(wanted);
    for (int i = 1; i <= competition.teamCount; ++i) {
        if (folded(names[i]) == wantedFolded) found.push_back(i);
    }
    return found;
}

}  // namespace zk::report
