// The notice for a terminal smaller than 80 x 25.

#include "tui/backend/size_notice.h"

#include <gtest/gtest.h>

namespace {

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

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

TEST(SizeNotice, SaysWhatIsNeededAndTheSizeNow) {
    EXPECT_EQ(joined(sizeNoticeLines(200, 20)),
              "Zerkam 15 needs a terminal of at least 80 x 25; now 200 x 20. Enlarge it to go on, or press Ctrl-C to "
              "quit.");
}

TEST(SizeNotice, LinesFitTheTerminalBrokenAtWords) {
    auto lines = sizeNoticeLines(30, 10);
    ASSERT_GE(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_LE(line.size(), 30u) << line;
    EXPECT_EQ(lines[0], "Zerkam 15 needs a terminal of");
    EXPECT_EQ(joined(lines),
              "Zerkam 15 needs a terminal of at least 80 x 25; now 30 x 10. Enlarge it to go on, or press Ctrl-C to "
              "quit.");
}

TEST(SizeNotice, AWordLongerThanTheLineIsCut) {
    auto lines = sizeNoticeLines(4, 30);
    for (const auto& line : lines) EXPECT_LE(line.size(), 4u) << line;
    EXPECT_EQ(lines[0], "Zerk");
    EXPECT_EQ(lines[1], "am");
}

}  // namespace
