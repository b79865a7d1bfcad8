// zerkam15 under a locale that is not UTF-8 (LC_ALL=C): a terminal that
// most likely does not decode UTF-8 gets plain ASCII, frames as + = |,
// accented letters as their base letters and control bytes as ?, and not
// one byte above 0x7F; Hungarian letters typed as ISO-8859-2 bytes still
// reach the menu.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/texts.h"
#include "support/tmux_session.h"
#include "text/cp852.h"

namespace zk::test {
namespace {

// The characters of a frame in ASCII: corners +, edges = and |, leaving out
// the title's cells on the top edge; in Frame colours when the terminal has
// colours.
void expectAsciiFrame(const Grid& g, bool colours, int x1, int y1, int x2, int y2, int titleStart = 0,
                      int titleLength = 0) {
    auto expectCell = [&](int x, int y, const char* text) {
        if (colours) {
            expectRun(g, x, y, text, LightBlue, Black);
        } else {
            EXPECT_EQ(textAt(g, x, y, 1), text) << "at " << x << "," << y;
        }
    };
    for (int x : {x1, x2}) {
        expectCell(x, y1, "+");
        expectCell(x, y2, "+");
    }
    for (int x = x1 + 1; x < x2; ++x) {
        if (x < titleStart || x >= titleStart + titleLength) expectCell(x, y1, "=");
        expectCell(x, y2, "=");
    }
    for (int y = y1 + 1; y < y2; ++y) {
        expectCell(x1, y, "|");
        expectCell(x2, y, "|");
    }
}

// The team menu's width: a row shows its label filled with blanks to it.
constexpr int kMenuWidth = 26;

struct AsciiTerminal {
    const char* name;
    const char* term;  // empty: tmux's own (tmux-256color)
    bool colours;
};

class AsciiLocaleE2E : public ::testing::TestWithParam<AsciiTerminal> {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        CompetitionRecord record0 = plainCompetitionRecord();
        record0.persons[1] = cp852::fromUtf8("Éjszakai próba");
        TeamRecord beeping = namedTeam("Jel");
        beeping.teamName = "Jel\x07\x1b[2J";
        writeDataFile(data_.path(), record0,
                      {namedTeam("Alfa"), namedTeam("Őrség"), namedTeam("Béta"), beeping, namedTeam("Zeta")});
        TmuxOptions options;
        options.term = GetParam().term;
        options.environment = {{"LC_ALL", "C"}};
        options.outputLog = data_.path() + "pane.log";
        session_ = std::make_unique<TmuxSession>(viewerCommand(data_.path()), options);
    }

    // Keys that change the screen, then until the change has settled.
    void press(const std::string& key) {
        const std::string before = session_->snapshot();
        session_->sendKeys(key);
        ASSERT_TRUE(session_->waitSettledAfter(before)) << session_->screenText();
    }
    void pressBytes(const std::string& hex) {
        const std::string before = session_->snapshot();
        session_->sendKeys({"-H", hex});
        ASSERT_TRUE(session_->waitSettledAfter(before)) << session_->screenText();
    }
    // The console row of the team menu showing the label, 0 when none does.
    int teamRow(const std::string& label) {
        std::vector<std::string> lines = session_->screen();
        for (int row = 12; row <= 23; ++row) {
            if (lines[static_cast<std::size_t>(row - 1)].substr(3, label.size()) == label) return row;
        }
        return 0;
    }
    void expectCurrent(const Grid& g, int row) {
        EXPECT_EQ(g[static_cast<std::size_t>(row - 1)][3].background, ansiOfPcColour(LightGrey)) << row;
    }

    TempDir data_;
    std::unique_ptr<TmuxSession> session_;
};

TEST_P(AsciiLocaleE2E, ScreensInPlainAsciiAndLatin2LettersTyped) {
    const bool colours = GetParam().colours;
    TmuxSession& s = *session_;
    ASSERT_TRUE(s.waitFor("2002.07.29.")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectAsciiFrame(g, colours, 28, 8, 52, 14);
        EXPECT_EQ(textAt(g, 36, 9, 9), "Zerkam 15");
        EXPECT_EQ(textAt(g, 41, 13, 11), "2002.07.29.");
        EXPECT_EQ(textAt(g, 2, 25, 21), "Zerkam 15 kiertekeles");
        EXPECT_EQ(textAt(g, 69, 25, 11), "2002.07.29.");
    }

    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectAsciiFrame(g, colours, 1, 1, 80, 24, 21, 38);
        EXPECT_EQ(textAt(g, 21, 1, 38), " Zerkam 15 kiertekeles (csak olvasas) ");
        expectAsciiFrame(g, colours, 3, 2, 30, 10, 10, 12);
        EXPECT_EQ(textAt(g, 10, 2, 12), " Versenynap ");
        EXPECT_EQ(textAt(g, 4, 3, 26), " 1. Ejszakai proba        ");
        EXPECT_EQ(textAt(g, 4, 4, 26), " 2. nap                   ");
        EXPECT_EQ(textAt(g, 4, 9, 26), "    o s s z e s i t e s   ");
    }

    press("Enter");  // day 1: the team menu, five teams and the summary row on rows 12 to 17
    ASSERT_TRUE(s.waitFor(" Csapat ")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectAsciiFrame(g, colours, 3, 11, 30, 18, 12, 8);
        EXPECT_EQ(textAt(g, 12, 11, 8), " Csapat ");
        EXPECT_EQ(textAt(g, 4, 17, 26), "    o s s z e s i t e s   ");
    }
    const int orseg = teamRow(padded("Orseg", kMenuWidth));
    const int jel = teamRow(padded("Jel??[2J", kMenuWidth));  // BEL and ESC shown, not sent
    ASSERT_GT(orseg, 12) << s.screenText();
    ASSERT_NE(jel, 0) << s.screenText();
    if (colours) expectCurrent(s.cells(), 12);

    // ő typed on a UTF-8 terminal arrives as C5 91: neither is a letter
    // here, and nothing moves.
    s.sendLiteral("ő");
    ASSERT_TRUE(s.waitInputRead());
    ASSERT_TRUE(s.waitStable());
    if (colours) expectCurrent(s.cells(), 12);
    // ő in ISO-8859-2 finds the team whose name begins with Ő.
    pressBytes("f5");
    if (colours) {
        Grid g = s.cells();
        expectCurrent(g, orseg);
        EXPECT_NE(g[11][3].background, ansiOfPcColour(LightGrey));
    }

    press("Enter");  // Őrség's day 1 sheet: " Orseg (1. nap) " from 33 + 22 - 8
    ASSERT_TRUE(s.waitFor(" Orseg (1. nap) ")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    {
        Grid g = s.cells();
        expectAsciiFrame(g, colours, 33, 2, 78, 23, 47, 16);
        EXPECT_EQ(textAt(g, 47, 2, 16), " Orseg (1. nap) ");
        EXPECT_EQ(textAt(g, 35, 4, 8), "Rajtido:");
        EXPECT_EQ(textAt(g, 35, 5, 7), "Celido:");
        EXPECT_EQ(textAt(g, 35, 6, 10), "Varakozas:");
        EXPECT_EQ(textAt(g, 46, 8, 31), "Sajat:   Legjobb: Pont:    Max:");
        EXPECT_EQ(textAt(g, 35, 19, 9), "Osszesen:");
        EXPECT_EQ(textAt(g, 49, 19, 13), "(1. helyezes)");  // five equal teams share the first place
    }
    press("Enter");
    press("Escape");
    press("Escape");
    ASSERT_TRUE(s.waitFor("Zerkam 15")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    expectAsciiFrame(s.cells(), colours, 28, 8, 52, 14);
    s.sendKeys("Enter");
    ASSERT_EQ(s.waitExit(), 0);
    ASSERT_TRUE(s.waitStable());

    std::ifstream log(data_.path() + "pane.log", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_GT(bytes.size(), 1000u);
    std::size_t high = 0;
    for (char c : bytes) high += static_cast<unsigned char>(c) > 0x7F;
    EXPECT_EQ(high, 0u) << "bytes above 0x7F reached the terminal";
}

INSTANTIATE_TEST_SUITE_P(Terminal, AsciiLocaleE2E,
                         ::testing::Values(AsciiTerminal{"tmux_256color", "", true},
                                           AsciiTerminal{"vt100", "vt100", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk::test
