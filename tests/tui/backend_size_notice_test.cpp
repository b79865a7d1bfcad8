// The notice for a terminal smaller than 80 x 25: Hungarian, then English,
// broken into lines by characters (an accented letter is one character and
// two bytes).

#include "tui/backend/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/utf8.h"

namespace {

using zk::backend::noticeCharacters;
using zk::backend::sizeNoticeLines;
using zk::backend::terminalFits;

TEST(SizeNotice, EightyByTwentyFiveOrLargerFits) {
    struct Case {
        int columns, rows;
        bool fits;
    };
    const Case cases[] = {{80, 25, true}, {200, 60, true}, {79, 25, false}, {80, 24, false}, {40, 10, false}};
    for (const auto& c : cases) EXPECT_EQ(terminalFits(c.columns, c.rows), c.fits) << c.columns << "x" << c.rows;
}

// The characters of a line, each a whole UTF-8 sequence.
std::size_t characterCount(const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < line.size(); ++count) {
        const zk::utf8::DecodedCharacter d = zk::utf8::decodeAt(line, at);
        EXPECT_EQ(d.status, zk::utf8::Decoded::Character) << line;
        at += d.length;
    }
    return count;
}

TEST(SizeNotice, SaysWhatIsNeededAndTheSizeNowInHungarianThenEnglish) {
    const std::vector<std::string> expected = {
        "A Zerkam 15 legalább 80 x 25-ös terminált igényel; most 200 x 20. Nagyítsa meg a folytatáshoz, vagy a "
        "kilépéshez nyomja meg a Ctrl-C-t.",
        "",
        "Zerkam 15 needs a terminal of at least 80 x 25; now 200 x 20. Enlarge it to go on, or press Ctrl-C to quit.",
    };
    EXPECT_EQ(sizeNoticeLines(200, 20), expected);
}

TEST(SizeNotice, LinesOfAtMostTheColumnsInCharactersBrokenAtBlanks) {
    // "25-ös terminált igényel; most" is 29 characters in 32 bytes: it fits
    // 30 columns.
    const std::vector<std::string> expected = {
        "A Zerkam 15 legalább 80 x",
        "25-ös terminált igényel; most",
        "30 x 10. Nagyítsa meg a",
        "folytatáshoz, vagy a",
        "kilépéshez nyomja meg a",
        "Ctrl-C-t.",
        "",
        "Zerkam 15 needs a terminal of",
        "at least 80 x 25; now 30 x 10.",
        "Enlarge it to go on, or press",
        "Ctrl-C to quit.",
    };
    const std::vector<std::string> lines = sizeNoticeLines(30, 10);
    EXPECT_EQ(lines, expected);
    for (const auto& line : lines) EXPECT_LE(characterCount(line), 30u) << line;
}

TEST(SizeNotice, AWordLongerThanTheLineIsCutBetweenCharacters) {
    const std::vector<std::string> lines = sizeNoticeLines(4, 30);
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> start(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(start, (std::vector<std::string>{"A", "Zerk", "am", "15", "lega", "lább"}));
    for (const auto& line : lines) EXPECT_LE(characterCount(line), 4u) << line;
}

TEST(SizeNotice, CharactersOfALineForTheBackendsThatDrawCharacters) {
    EXPECT_EQ(noticeCharacters("25-ös Ctrl-C-t"), U"25-ös Ctrl-C-t");
    EXPECT_EQ(noticeCharacters("őŰ"), U"őŰ");
    EXPECT_EQ(noticeCharacters(std::string("a\xC3") + "b"), U"a?b");  // a broken sequence
}

}  // namespace
