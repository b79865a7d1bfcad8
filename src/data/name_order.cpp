// The Hungarian letter order of the team names. Accented letters are letters
// of their own; upper and lower case share a code; x and y come before v and
// w; everything that is not a letter of the order (digits, punctuation, other
// letters) shares one code.

#include <algorithm>
#include <array>
#include <string_view>

#include "data/loader.h"
#include "text/hungarian_letters.h"

namespace zk {
namespace {

constexpr int kOtherCode = 36;

// The upper-case letters in their order; the code of a letter (either case)
// is its position + 1.
constexpr Cp852View kOrder = "AÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰXYVWZ"_cp852;
static_assert(kOrder.size() == 35);

// Every upper-case Hungarian letter stands in the order exactly once.
constexpr bool orderHoldsEachLetterOnce() {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const bool upperLetter = cp852::isHungarianLetter(byte) && cp852::hungarianUpperCase(byte) == byte;
        std::size_t times = 0;
        for (std::size_t i = 0; i < kOrder.size(); ++i) times += static_cast<unsigned char>(kOrder[i]) == byte;
        if (times != (upperLetter ? 1u : 0u)) return false;
    }
    return true;
}
static_assert(orderHoldsEachLetterOnce());

constexpr std::array<unsigned char, 256> buildCodes() {
    std::array<unsigned char, 256> codes{};
    for (auto& c : codes) c = kOtherCode;
    codes[' '] = 0;
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const auto upper = static_cast<unsigned char>(kOrder[i]);
        codes[upper] = static_cast<unsigned char>(i + 1);
        codes[cp852::hungarianLowerCase(upper)] = static_cast<unsigned char>(i + 1);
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
