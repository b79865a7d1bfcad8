#pragma once
// The letters of Hungarian in code page 852 and their case: "A" to "Z",
// "a" to "z" and the nine accented letters "áéíóöőúüű" with their upper-case
// forms "ÁÉÍÓÖŐÚÜŰ". Every layer that needs the bytes of the accented letters
// (the text fields' accepted characters, the menu's letter search, the name
// order) takes them from here. Other letters of the code page (ä, č, ł, ...)
// are not letters of this set: they keep their byte both ways.

#include <array>
#include <cstddef>

#include "text/cp852_text.h"

namespace zk::cp852 {

// The accented letters, lower and upper case at the same index.
inline constexpr Cp852View kAccentedLower = "áéíóöőúüű"_cp852;
inline constexpr Cp852View kAccentedUpper = "ÁÉÍÓÖŐÚÜŰ"_cp852;
static_assert(kAccentedLower.size() == 9 && kAccentedUpper.size() == 9);

namespace detail {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> letter{};
};

constexpr CaseTables buildCaseTables() {
    CaseTables t;
    for (std::size_t b = 0; b < 256; ++b) {
        t.upper[b] = static_cast<unsigned char>(b);
        t.lower[b] = static_cast<unsigned char>(b);
    }
    auto pair = [&t](unsigned char lower, unsigned char upper) {
        t.upper[lower] = upper;
        t.lower[upper] = lower;
        t.letter[lower] = true;
        t.letter[upper] = true;
    };
    for (unsigned char c = 'a'; c <= 'z'; ++c) pair(c, static_cast<unsigned char>(c - 'a' + 'A'));
    for (std::size_t i = 0; i < kAccentedLower.size(); ++i) {
        pair(static_cast<unsigned char>(kAccentedLower[i]), static_cast<unsigned char>(kAccentedUpper[i]));
    }
    return t;
}

inline constexpr CaseTables kCaseTables = buildCaseTables();

}  // namespace detail

// "A" to "Z", "a" to "z" and the 18 accented Hungarian letters.
constexpr bool isHungarianLetter(unsigned char byte) { return detail::kCaseTables.letter[byte]; }

// The upper-case form of a Hungarian letter; every other byte (upper-case
// letters included) as it is.
constexpr unsigned char hungarianUpperCase(unsigned char byte) { return detail::kCaseTables.upper[byte]; }

// The lower-case form of a Hungarian letter; every other byte as it is.
constexpr unsigned char hungarianLowerCase(unsigned char byte) { return detail::kCaseTables.lower[byte]; }

// A lower-case Hungarian letter: "a" to "z" and "áéíóöőúüű".
constexpr bool isHungarianLowerCase(unsigned char byte) {
    return isHungarianLetter(byte) && hungarianUpperCase(byte) != byte;
}

}  // namespace zk::cp852
