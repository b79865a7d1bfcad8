#pragma once
// Checks of what a person sees in a tmux pane: texts with their PC colours,
// frames, the status line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/texts.h"
#include "support/tmux_session.h"

namespace zk::test {

using Grid = std::vector<std::vector<TmuxCell>>;

inline constexpr int Black = 0, LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightRed = 12, Yellow = 14,
                     White = 15;

inline std::string textAt(const Grid& g, int column, int row, int length) {
    std::string out;
    for (int c = column; c < column + length; ++c) out += g[row - 1][c - 1].text;
    return out;
}

// Text and PC colours of a run of cells.
inline void expectRun(const Grid& g, int column, int row, const std::string& text, int pcFg, int pcBg) {
    const int length = utf8Length(text);
    EXPECT_EQ(textAt(g, column, row, length), text) << "at " << column << "," << row;
    for (int c = column; c < column + length; ++c) {
        const TmuxCell& cell = g[row - 1][c - 1];
        EXPECT_EQ(cell.foreground, ansiOfPcColour(pcFg)) << "foreground at " << c << "," << row;
        EXPECT_EQ(cell.background, ansiOfPcColour(pcBg)) << "background at " << c << "," << row;
    }
}

// A frame with its corners and edges in Frame colours (light blue on black),
// leaving out the title's cells on the top edge.
inline void expectFrame(const Grid& g, int x1, int y1, int x2, int y2, int titleStart = 0, int titleLength = 0) {
    expectRun(g, x1, y1, "╔", LightBlue, Black);
    expectRun(g, x2, y1, "╗", LightBlue, Black);
    expectRun(g, x1, y2, "╚", LightBlue, Black);
    expectRun(g, x2, y2, "╝", LightBlue, Black);
    for (int x = x1 + 1; x < x2; ++x) {
        if (x < titleStart || x >= titleStart + titleLength) expectRun(g, x, y1, "═", LightBlue, Black);
        expectRun(g, x, y2, "═", LightBlue, Black);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        expectRun(g, x1, y, "║", LightBlue, Black);
        expectRun(g, x2, y, "║", LightBlue, Black);
    }
}

inline void expectStatusLine(const Grid& g) {
    expectRun(g, 2, 25, "Zerkam 15 kiértékelés", DarkGrey, Black);
    expectRun(g, 69, 25, "2002.07.29.", DarkGrey, Black);
}

// The title and closing box (28, 8)-(52, 14).
inline void expectTitleBox(const Grid& g) {
    expectFrame(g, 28, 8, 52, 14);
    expectRun(g, 36, 9, "Zerkam 15", White, Black);
    expectRun(g, 41, 13, "2002.07.29.", DarkGrey, Black);
    for (int row = 10; row <= 12; ++row) expectRun(g, 29, row, std::string(23, ' '), LightBlue, Black);
}

// " Zerkam 15 kiértékelés (csak olvasás) " is 38 wide: it starts at
// 1 + 79 div 2 - 19 = 21.
inline void expectMainWindow(const Grid& g) {
    expectFrame(g, 1, 1, 80, 24, 21, 38);
    expectRun(g, 21, 1, " Zerkam 15 kiértékelés (csak olvasás) ", White, Black);
}

inline bool rowIsBlank(const Grid& g, int row) { return textAt(g, 1, row, 80) == std::string(80, ' '); }

// The demo's 15 teams in name order, then the summary row: 16 rows, of
// which the team menu shows 11, on console rows 12 to 22.
inline const std::vector<std::string> kTeamRows = {
    "",       "Alma",   "Álmos", "Farkasok", "Farkas",  "Olló",   "Óra",   "Ökör",  "Pók",
    "SÓLYOM", "Sólyom", "Üstökös", "Xénia",  "Yeti",    "Vadász", "Zebra", "    ö s s z e s í t é s   ",
};

// The team menu shows rows top..top+10 with `current` in Active colours
// (yellow on light grey) and the others in Plain (dark grey on black).
inline void expectTeamPage(const Grid& g, int top, int current) {
    for (int line = 1; line <= 11; ++line) {
        const int row = top + line - 1;
        std::string label = kTeamRows[static_cast<std::size_t>(row)];
        label += std::string(static_cast<std::size_t>(26 - utf8Length(label)), ' ');
        if (row == current) {
            expectRun(g, 4, 11 + line, label, Yellow, LightGrey);
        } else {
            expectRun(g, 4, 11 + line, label, DarkGrey, Black);
        }
    }
}

// Moves in the team menu of a day, from its first row, and the page each
// leaves: keys by their tmux names, or letters typed as UTF-8.
struct TeamMenuMove {
    std::vector<std::string> keys;
    bool typed;
    int top;
    int current;
};

inline const std::vector<TeamMenuMove>& teamMenuMoves() {
    static const std::vector<TeamMenuMove> moves = {
        {{"Down", "Down"}, false, 1, 3},
        // PgDn from row 3 with 16 rows and 11 visible: row 14, the last full page.
        {{"PageDown"}, false, 6, 14},
        {{"PageDown"}, false, 6, 16},
        {{"PageUp"}, false, 5, 5},
        {{"End"}, false, 6, 16},
        {{"Home"}, false, 1, 1},
        // Down past the page scrolls it by one row.
        {std::vector<std::string>(11, "Down"), false, 2, 12},
        {{"Up"}, false, 2, 11},
        // Letter search: ö finds Ökör, ü finds Üstökös, s finds the first S;
        // upper case is ignored.
        {{"ö"}, true, 6, 7},
        {{"Ü"}, true, 6, 7},
        {{"ü"}, true, 6, 11},
        {{"s"}, true, 6, 9},
        {{"o"}, true, 5, 5},
    };
    return moves;
}

inline Grid paneCells(TmuxSession& s) { return s.cells(); }

// Sends each move's keys (named ones through sendKey(session, name)), lets
// the screen settle and checks the page the move leaves in the cells that
// cellsOf(session) gives.
// A move that changes the page is waited for until the pane has changed and
// settled; one that leaves the page as it was is checked again by the move
// after it.
template <typename SendKey>
void expectTeamMenuMoves(TmuxSession& s, SendKey sendKey, Grid (*cellsOf)(TmuxSession&) = paneCells) {
    int top = 1, current = 1;  // the page the menu opens on
    for (const TeamMenuMove& move : teamMenuMoves()) {
        SCOPED_TRACE(move.keys.front());
        const std::string before = s.snapshot();
        for (const std::string& key : move.keys) {
            if (move.typed) {
                s.sendLiteral(key);
            } else {
                sendKey(s, key);
            }
        }
        if (move.top != top || move.current != current) {
            ASSERT_TRUE(s.waitSettledAfter(before)) << s.screenText();
        } else {
            ASSERT_TRUE(s.waitInputRead());
            ASSERT_TRUE(s.waitStable()) << s.screenText();
        }
        expectTeamPage(cellsOf(s), move.top, move.current);
        top = move.top;
        current = move.current;
    }
}

// The day menu with its teams row (the sixth) current, as Down, End and Up
// from the first row leave it.
inline void expectDayMenuOnTheTeamsRow(const Grid& g) {
    expectRun(g, 4, 8, "    c s a p a t o k       ", Yellow, LightGrey);
    expectRun(g, 4, 4, " 2. Erdei verseny         ", DarkGrey, Black);
}

// The message of a data file that cannot be opened, halted on the status
// line under the main window while it waits for its key.
inline void expectCannotOpenMessage(const Grid& g) {
    expectMainWindow(g);
    expectRun(g, 23, 25, "Az adatállományt nem lehet megnyitni.", LightRed, Black);
    EXPECT_EQ(textAt(g, 1, 25, 22), std::string(22, ' '));
}

// Shell commands for TmuxOptions::afterExit: the exit status as "rc=N", then
// the terminal's line editing and echo as stty names them ("icanon" on its
// own line when on, "-icanon" when off).
inline constexpr const char* kShellStateAfterExit =
    "echo rc=$rc; stty -a | tr ' ;' '\\n\\n' | grep -x -e '-*icanon' -e '-*echo'";

// Waits for each line of kShellStateAfterExit as a terminal given back shows
// them, the exit status and then canonical mode and echo on: each check
// waits for its own text, since the shell prints them one after the other.
inline void expectShellStateAfterExit(TmuxSession& s, int exitCode) {
    const std::string lines[] = {"rc=" + std::to_string(exitCode) + " ", "\nicanon ", "\necho "};
    for (const std::string& line : lines) {
        EXPECT_TRUE(s.waitFor(line)) << "no \"" << line << "\" after the program:\n" << s.screenText();
    }
}

// The viewer of the build folder on the data directory (through the
// emulator in a cross build).
inline std::vector<std::string> viewerCommand(const std::string& dataDir) {
    return commandLine(builtProgram("zerkam15"), {dataDir});
}

// A shell running the script with the words as its arguments ("$@", and
// "$1" the first: $0 is "sh"), so that a command of any length fits.
inline std::vector<std::string> shellAround(const std::string& script, const std::vector<std::string>& words) {
    std::vector<std::string> argv = {"sh", "-c", script, "sh"};
    argv.insert(argv.end(), words.begin(), words.end());
    return argv;
}

// The viewer on the bundled demo competition.
inline std::vector<std::string> demoCommand() { return viewerCommand(ZK_SOURCE_DIR "/examples/"); }

// Waits until the title box stands still, then presses the key that ends it.
inline void passTitleBox(TmuxSession& s) {
    ASSERT_TRUE(s.waitFor("2002.07.29.")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    s.sendKeys("Enter");
}

}  // namespace zk::test
