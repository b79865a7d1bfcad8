#include "pretty_json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "real6_decimal.h"
#include "text/cp852_table.h"
#include "text/utf8.h"

namespace zk::datafile {
namespace {

// The most a new line, its blanks and a key take (the deepest field is at
// level 5, the longest key has 15 letters).
constexpr std::size_t kMostBlanks = 32;
constexpr std::size_t kMostKey = 32;
constexpr std::size_t kMostLead = 8 + kMostBlanks + kMostKey;
constexpr char kBlanks[kMostBlanks + 1] = "                                ";

// The text of the number of a Real6 (real6_decimal.h).
struct PointsText {
    std::uint64_t bits = 0;  // the Real6's 6 bytes
    bool known = false;
    std::uint8_t length = 0;
    char text[kMostReal6Text];
};

// The texts of the values met are kept: in a file they repeat, and a
// look-up is much faster than finding the decimal and writing it again. A
// cache of 2^10 sets of two places (about 100 KB, within the processor's
// second-level cache, and room for the points of many competitions), each
// set keeping the two values met last: a look-up reads one set, and a
// value seen once costs little more than its computation.
const PointsText& pointsTextOf(const Real6& value) {
    constexpr int kSetBits = 10;
    struct Set {
        PointsText place[2];
        std::uint8_t newer = 0;  // the place written last
    };
    static std::vector<Set> cache(std::size_t{1} << kSetBits);
    std::uint64_t bits = 0;
    for (std::uint8_t b : value.bytes()) bits = bits << 8 | b;
    Set& set = cache[(bits * 0x9E3779B97F4A7C15u) >> (64 - kSetBits)];
    for (const PointsText& place : set.place) {
        if (place.known && place.bits == bits) return place;
    }
    set.newer ^= 1;
    PointsText& place = set.place[set.newer];
    place.bits = bits;
    place.known = true;
    const char* end = writeReal6Text(place.text, value);
    place.length = static_cast<std::uint8_t>(end - place.text);
    return place;
}

char* newLine(char* p, int depth) {
    *p++ = '\n';
    const std::size_t blanks = std::min<std::size_t>(2 * static_cast<std::size_t>(depth), kMostBlanks);
    std::memcpy(p, kBlanks, kMostBlanks);  // a fixed size copies fastest
    return p + blanks;
}

}  // namespace

void TextBuffer::append(std::string_view text) {
    char* p = room(text.size());
    std::memcpy(p, text.data(), text.size());
    advance(p + text.size());
}

char* PrettyJsonText::startValue(char* p, std::string_view key) {
    if (open_ == 0) return p;  // the outermost value: where out ends
    if (!empty_) *p++ = ',';
    empty_ = false;
    p = newLine(p, depth_);
    // The keys are the field names: letters only, nothing to escape.
    if (!key.empty()) {
        const std::size_t length = std::min(key.size(), kMostKey);
        *p++ = '"';
        std::memcpy(p, key.data(), length);
        p += length;
        *p++ = '"';
        *p++ = ':';
        *p++ = ' ';
    }
    return p;
}

void PrettyJsonText::begin(std::string_view key, char bracket) {
    char* p = startValue(out_.room(kMostLead + 1), key);
    *p++ = bracket;
    out_.advance(p);
    if (open_ < static_cast<int>(sizeof closing_)) closing_[open_] = bracket == '{' ? '}' : ']';
    ++open_;
    empty_ = true;
    ++depth_;
}

void PrettyJsonText::end() {
    --depth_;
    --open_;
    char* p = out_.room(kMostLead);
    if (!empty_) p = newLine(p, depth_);
    *p++ = open_ < static_cast<int>(sizeof closing_) ? closing_[open_] : '}';
    out_.advance(p);
    empty_ = false;
}

void PrettyJsonText::whole(std::string_view key, std::int64_t value) {
    char* p = startValue(out_.room(kMostLead + 24), key);
    out_.advance(std::to_chars(p, p + 24, value).ptr);
}

void PrettyJsonText::real(std::string_view key, const Real6& value) {
    char* p = startValue(out_.room(kMostLead + 64), key);
    const PointsText& text = pointsTextOf(value);
    std::memcpy(p, text.text, sizeof text.text);
    out_.advance(p + text.length);
}

namespace {

// A code page 852 byte as UTF-8, with the escapes of nlohmann's dump
// without ensure_ascii: the short ones, other control characters as
// \u00xx, everything else as it is. The end of what was written at p.
constexpr char* escaped(char* p, unsigned char byte) {
    const char32_t u = cp852::toUnicode(byte);
    if (u >= 0x80) return utf8::append(p, u);
    if (u >= 0x20 && u != '"' && u != '\\') {
        *p++ = static_cast<char>(u);
        return p;
    }
    *p++ = '\\';
    switch (u) {
        case '\b': *p++ = 'b'; break;
        case '\t': *p++ = 't'; break;
        case '\n': *p++ = 'n'; break;
        case '\f': *p++ = 'f'; break;
        case '\r': *p++ = 'r'; break;
        case '"': *p++ = '"'; break;
        case '\\': *p++ = '\\'; break;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            *p++ = 'u';
            *p++ = '0';
            *p++ = '0';
            *p++ = kHex[u >> 4];
            *p++ = kHex[u & 0x0F];
        }
    }
    return p;
}

// The text of every byte, made once: a fixed copy of 8 bytes and a step
// by the length cost less than choosing among the kinds of character,
// whose branches random texts defeat.
struct EscapedByte {
    char text[7];
    std::uint8_t length;
};
constexpr auto kEscapedBytes = [] {
    std::array<EscapedByte, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        char text[8] = {};
        const char* end = escaped(text, static_cast<unsigned char>(b));
        for (std::size_t i = 0; i < 7; ++i) table[b].text[i] = text[i];
        table[b].length = static_cast<std::uint8_t>(end - text);
    }
    return table;
}();
static_assert(sizeof(EscapedByte) == 8);

}  // namespace

// Code page 852 as UTF-8 with nlohmann's escapes (escaped above).
void PrettyJsonText::text(std::string_view key, Cp852View text) {
    // Room for the longest escape of every byte, and the fixed copy of
    // the last one beyond it.
    char* p = startValue(out_.room(kMostLead + 2 + 8 * text.size()), key);
    *p++ = '"';
    for (const char c : text.bytes()) {
        const EscapedByte& e = kEscapedBytes[static_cast<unsigned char>(c)];
        std::memcpy(p, &e, sizeof e);
        p += e.length;
    }
    *p++ = '"';
    out_.advance(p);
}

}  // namespace zk::datafile
