// The first differing line of two texts, which the golden-output tests name
// on a mismatch.

#include "report/line_difference.h"

#include <gtest/gtest.h>

#include <vector>

namespace zk::test {
namespace {

struct DifferenceCase {
    const char* what;
    std::string_view expected;
    std::string_view actual;
    std::size_t lineNumber;
    // Nothing where the expected text has already ended, as when the output is longer.
    std::optional<std::string> expectedLine;
    std::optional<std::string> actualLine;
};

TEST(LineDifference, NamesTheFirstLineThatDiffers) {
    const std::vector<DifferenceCase> cases{
        {"a later line differs too", "a\nb\nc\n", "a\nB\nC\n", 2, "b\n", "B\n"},
        {"the first line", "x\n", "y\n", 1, "x\n", "y\n"},
        {"the output is shorter", "a\nb\n", "a\n", 2, "b\n", std::nullopt},
        {"the output is longer", "a\n", "a\nb\n", 2, std::nullopt, "b\n"},
        {"the last line end is missing", "a\nb\n", "a\nb", 2, "b\n", "b"},
        {"a CR LF line against an LF one", "a\r\nb\r\n", "a\nb\r\n", 1, "a\r\n", "a\n"},
        {"one of them empty", "", "a\n", 1, std::nullopt, "a\n"},
    };
    for (const DifferenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<LineDifference> d = firstLineDifference(c.expected, c.actual);
        // ASSERT and not EXPECT, because d is dereferenced below.
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->lineNumber, c.lineNumber);
        EXPECT_EQ(d->expected, c.expectedLine);
        EXPECT_EQ(d->actual, c.actualLine);
    }
}

TEST(LineDifference, EqualTextsHaveNone) {
    // Takes in the empty text and one without a last line end, neither of which may count as a
    // difference.
    for (std::string_view text : {"", "a\n", "a\r\nb", "\n\n"}) {
        EXPECT_FALSE(firstLineDifference(text, text).has_value()) << text;
    }
}

TEST(LineDifference, DescriptionShowsBothLinesWithTheirControlBytes) {
    // Only the LF is cut from the expected line, so its CR shows as the four characters \x0D; the
    // actual line has no LF and says so.
    EXPECT_EQ(describe({3, "12,Ok\r\n", "12,Ok"}),
              "line 3:\n  expected: 12,Ok\\x0D\n  actual:   12,Ok (no line end)");
    EXPECT_EQ(describe({1, std::nullopt, "x\n"}), "line 1:\n  expected: (no such line)\n  actual:   x");
}

}  // namespace
}  // namespace zk::test
