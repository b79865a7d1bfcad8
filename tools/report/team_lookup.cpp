#include "report/team_lookup.h"

#include <algorithm>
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

// The base letter of a lower-case Latin-1 or Latin Extended-A letter (ő as
// o, ł as l); every other character as it is.
char32_t withoutAccent(char32_t c) {
    static constexpr std::string_view kLatin1 = "aaaaaaaceeeeiiiidnooooo\xF7ouuuuy\xFEy";  // U+00E0 to U+00FF
    static constexpr std::string_view kExtendedA =
        "aaaaaacccccccc" "dddd" "eeeeeeeeee" "gggggggg" "hhhh" "iiiiiiiiii" "ii" "jj" "kkk" "llllllllll"
        "nnnnnnnnn" "oooooooo" "rrrrrr" "ssssssss" "tttttt" "uuuuuuuuuuuu" "ww" "yyy" "zzzzzz" "s";  // U+0100 to U+017F
    static_assert(kLatin1.size() == 0x20 && kExtendedA.size() == 0x80);
    if (c >= 0xE0 && c <= 0xFF && c != 0xF7 && c != 0xFE) return static_cast<unsigned char>(kLatin1[c - 0xE0]);
    if (c >= 0x100 && c <= 0x17F) return static_cast<unsigned char>(kExtendedA[c - 0x100]);
    return c;
}

std::u32string caseFolded(std::string_view utf8) {
    std::u32string chars = decodeUtf8(utf8);
    for (char32_t& c : chars) c = lowerCase(c);
    return chars;
}

std::u32string looselyFolded(std::string_view utf8) {
    std::u32string chars = caseFolded(utf8);
    for (char32_t& c : chars) c = withoutAccent(c);
    return chars;
}

// The number of characters to insert, delete or replace to make a into b.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "#N" as the number N; -1 when the text is not such a number.
int tableNumber(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return -1;
    int number = 0;
    for (char ch : text.substr(1)) {
        if (ch < '0' || ch > '9') return -1;
        if (number > MaxTeams) continue;  // no table has it; no overflow either
        number = number * 10 + (ch - '0');
    }
    return number;
}

// The most suggestions one message gives, and how far a name may be.
constexpr std::size_t kMostSuggestions = 3;
constexpr std::size_t kFarthestSuggestion = 3;

}  // namespace

TeamChoice chooseTeam(const Competition& competition, std::string_view utf8Name) {
    const int count = competition.teamCount;
    std::vector<std::string> names(count + 1);
    for (int i = 1; i <= count; ++i) names[i] = cp852::toUtf8(competition.teams[i].teamName.text());

    TeamChoice choice;
    auto decide = [&](auto matches) {
        for (int i = 1; i <= count; ++i) {
            if (matches(i)) choice.positions.push_back(i);
        }
        if (choice.positions.empty()) return false;
        choice.outcome = choice.positions.size() == 1 ? TeamChoice::Outcome::Found : TeamChoice::Outcome::Ambiguous;
        return true;
    };

    if (decide([&](int i) { return names[i] == utf8Name; })) return choice;
    const std::string_view wanted = trimmed(utf8Name);
    if (decide([&](int i) { return trimmed(names[i]) == wanted; })) return choice;
    const std::u32string wantedFolded = caseFolded(wanted);
    if (decide([&](int i) { return caseFolded(trimmed(names[i])) == wantedFolded; })) return choice;

    if (const int number = tableNumber(utf8Name); number >= 0) {
        if (number >= 1 && number <= count) {
            choice.outcome = TeamChoice::Outcome::Found;
            choice.positions.push_back(number);
        } else {
            choice.outcome = TeamChoice::Outcome::NoSuchNumber;
        }
        return choice;
    }

    choice.outcome = TeamChoice::Outcome::NotFound;
    const std::u32string loose = looselyFolded(wanted);
    std::vector<std::size_t> distance(count + 1);
    std::size_t nearest = kFarthestSuggestion + 1;
    for (int i = 1; i <= count; ++i) {
        distance[i] = editDistance(loose, looselyFolded(trimmed(names[i])));
        nearest = std::min(nearest, distance[i]);
    }
    // A name a few letters away is only near a text longer than about
    // twice those letters: "Xy" is no misspelt "Ab".
    if (nearest > kFarthestSuggestion || (nearest > 0 && nearest * 2 > loose.size() + 1)) return choice;
    for (int i = 1; i <= count && choice.suggestions.size() < kMostSuggestions; ++i) {
        if (distance[i] == nearest) choice.suggestions.push_back(i);
    }
    return choice;
}

}  // namespace zk::report
