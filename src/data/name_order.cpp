// The Hungarian letter order of the team names. Accented letters are letters
// of their own; upper and lower case share a code; x and y come before v and
// w; everything that is not a letter of the order (digits, punctuation, other
// letters) shares one code.

#include <algorithm>
#include <array>
#include <string_view>

#include "data/loader.h"

namespace zk {
namespace {

constexpr int kOtherCode = 36;

struct Letter {
    unsigned char lower;
    unsigned char upper;  // code page 852 bytes
};

// The letters in their order; the code of a letter is its position + 1.
constexpr Letter kLetters[] = {
    {'a', 'A'},   {0xA0, 0xB5} /* á Á */, {'b', 'B'}, {'c', 'C'}, {'d', 'D'}, {'e', 'E'},
    {0x82, 0x90} /* é É */,   {'f', 'F'}, {'g', 'G'}, {'h', 'H'}, {'i', 'I'}, {0xA1, 0xD6} /* í Í */,
    {'j', 'J'},   {'k', 'K'}, {'l', 'L'}, {'m', 'M'}, {'n', 'N'}, {'o', 'O'},
    {0xA2, 0xE0} /* ó Ó */,   {0x94, 0x99} /* ö Ö */, {0x8B, 0x8A} /* ő Ő */, {'p', 'P'}, {'q', 'Q'},
    {'r', 'R'},   {'s', 'S'}, {'t', 'T'}, {'u', 'U'}, {0xA3, 0xE9} /* ú Ú */, {0x81, 0x9A} /* ü Ü */,
    {0xFB, 0xEB} /* ű Ű */,   {'x', 'X'}, {'y', 'Y'}, {'v', 'V'}, {'w', 'W'}, {'z', 'Z'},
};
static_assert(std::size(kLetters) == 35);

constexpr std::array<unsigned char, 256> buildCodes() {
    std::array<unsigned char, 256> codes{};
    for (auto& c : codes) c = kOtherCode;
    codes[' '] = 0;
    for (std::size_t i = 0; i < std::size(kLetters); ++i) {
        codes[kLetters[i].lower] = static_cast<unsigned char>(i + 1);
        codes[kLetters[i].upper] = static_cast<unsigned char>(i + 1);
    }
    return codes;
}

constexpr std::array<unsigned char, 256> kCodes = buildCodes();

}  // namespace

int collationCode(unsigned char ch) { return kCodes[ch]; }

bool nameBeforeOrEqual(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        int codeA = kCodes[static_cast<unsigned char>(a[i])];
        int codeB = kCodes[static_cast<unsigned char>(b[i])];
        if (codeA != codeB) return codeA < codeB;
    }
    return true;
}

}  // namespace zk
