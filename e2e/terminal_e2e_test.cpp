// zerkam15 on a real terminal (a tmux pane): frames, colours and texts in
// their cells, every way out giving the terminal back, a terminal too small,
// an 8-colour and a colourless terminal, suspending, and typed UTF-8 letters.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/test_time.h"
#include "support/tmux_session.h"

namespace {

using namespace zk::test;  // NOLINT: the pane checks and colour names

class TerminalE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        zk::test::writeDataFile(data_.path(), zk::test::plainCompetitionRecord(),
                                {zk::test::namedTeam("Alfa"), zk::test::namedTeam("Őrség"),
                                 zk::test::namedTeam("Béta"), zk::test::namedTeam("Zeta")});
    }

    // The program under a shell that keeps no core dump of a crash.
    std::unique_ptr<TmuxSession> start(TmuxOptions options = {}) {
        options.afterExit = kShellStateAfterExit;
        return std::make_unique<TmuxSession>(
            shellAround("ulimit -c 0; exec \"$@\"", viewerCommand(data_.path())), options);
    }

    // Start-up up to the title box, waiting for its key.
    static void awaitTitleBox(TmuxSession& s) {
        ASSERT_TRUE(s.waitFor("Zerkam 15 kiértékelés")) << s.screenText();
        ASSERT_TRUE(s.waitStable()) << s.screenText();
    }
    // A key past the title box: the main window and the day menu.
    static void awaitMainMenu(TmuxSession& s) {
        awaitTitleBox(s);
        s.sendKeys("Enter");
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitStable()) << s.screenText();
    }

    zk::test::TempDir data_;
};


TEST_F(TerminalE2E, TitleBoxThenMainWindowInTheirCellsAndColours) {
    auto s = start();
    awaitTitleBox(*s);
    Grid g = s->cells();
    expectStatusLine(g);
    expectTitleBox(g);

    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Versenynap")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    g = s->cells();
    expectMainWindow(g);
    expectStatusLine(g);
    EXPECT_EQ(s->paneFormat("#{alternate_on}"), "1");
}

struct WayOut {
    const char* name;
    const char* key;  // sent as keys, or nullptr
    int signal;       // sent to the program when there is no key
    int exitCode;
    // What the shell says of a program killed by the signal, on the line
    // before its exit status; nullptr for a program that exited.
    const char* shellReport = nullptr;
};

// The program has ended with the exit code, and the shell after it has the
// terminal back: canonical mode and echo, the normal screen, a visible
// cursor, plain attributes.
void expectTerminalGivenBack(TmuxSession& session, const WayOut& way) {
    TmuxSession* s = &session;
    EXPECT_EQ(s->waitExit(), way.exitCode);
    std::string rc = "rc=" + std::to_string(way.exitCode);
    ASSERT_TRUE(s->waitFor("\necho ")) << s->screenText();
    std::vector<std::string> lines = s->screen();
    std::size_t first = 0;
    if (way.shellReport != nullptr) {
        // In a cross build qemu, dying of the program's signal itself, says
        // so first: "qemu: uncaught target signal 11 (Segmentation fault) -
        // core dumped" (even where no core is kept).
        const std::string emulatorNotice = "qemu: uncaught target signal " + std::to_string(way.signal) + " ";
        if (!emulatorWords().empty() && lines[0].starts_with(emulatorNotice)) first = 1;
        EXPECT_EQ(lines[first].substr(0, std::string(way.shellReport).size() + 1), std::string(way.shellReport) + " ")
            << s->screenText();
        ++first;
    }
    EXPECT_EQ(lines[first].substr(0, rc.size() + 1), rc + " ") << s->screenText();
    EXPECT_EQ(lines[first + 1].substr(0, 7), "icanon ") << s->screenText();
    EXPECT_EQ(lines[first + 2].substr(0, 5), "echo ") << s->screenText();
    EXPECT_EQ(s->screenText().find("║"), std::string::npos) << "still the program's screen:\n" << s->screenText();
    EXPECT_EQ(s->paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(s->paneFormat("#{cursor_flag}"), "1");
    TmuxCell after = s->cell(1, 1);
    EXPECT_EQ(after.foreground, -1);
    EXPECT_EQ(after.background, -1);
    EXPECT_FALSE(after.bold);
}

class WaysOut : public TerminalE2E, public ::testing::WithParamInterface<WayOut> {};

// After the program, the pane is the shell's again: the normal screen, the
// cursor shown, default colours, canonical mode and echo.
TEST_P(WaysOut, GiveTheTerminalBack) {
    const WayOut& way = GetParam();
    auto s = start();
    awaitMainMenu(*s);
    if (way.key != nullptr) {
        s->sendKeys(way.key);
    } else {
        s->sendSignal(way.signal);
    }
    if (std::string(way.name) == "normal end") {  // shut-down shows the closing box until a key
        ASSERT_TRUE(s->waitFor("2002.07.29.")) << s->screenText();
        ASSERT_TRUE(s->waitStable());
        s->sendKeys("Enter");
    }
    expectTerminalGivenBack(*s, way);
}

// A signal while an animation runs (the main window opening, then a day
// menu's) finds the program in a wait, not at a key read: the terminal
// comes back all the same.
//
// The signal is made to land during the opening, however loaded the
// machine: once the pane shows the opening under way (no longer the title
// box, not yet the day menu), the program is stopped (SIGSTOP), sent the
// signal and let go on (SIGCONT), so the signal is taken before it draws
// anything more. Every byte written to the pane is kept: a day menu in it
// means the stop came too late, and the attempt is made again.
class SignalDuringAnimation : public WaysOut {};

TEST_P(SignalDuringAnimation, GivesTheTerminalBack) {
    const WayOut& way = GetParam();
    constexpr int kAttempts = 5;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TmuxOptions options;
        options.outputLog = data_.path() + "pane-" + std::to_string(attempt) + ".log";
        auto s = start(options);
        ASSERT_NO_FATAL_FAILURE(awaitTitleBox(*s));
        const std::string titleBox = s->screenText();
        // The day menu's title: written only once the opening has ended.
        ASSERT_EQ(zk::test::fileContents(options.outputLog).find("Versenynap"), std::string::npos);
        s->sendKeys("Enter");
        const auto deadline = std::chrono::steady_clock::now() + scaled(std::chrono::seconds(10));
        bool underWay = false;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string now = s->screenText();
            if (now.find("Versenynap") != std::string::npos) break;  // missed: ended before a look
            if (now != titleBox) {
                underWay = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!underWay) continue;
        s->sendSignal(SIGSTOP);
        s->sendSignal(way.signal);
        s->sendSignal(SIGCONT);
        expectTerminalGivenBack(*s, way);
        if (zk::test::fileContents(options.outputLog).find("Versenynap") == std::string::npos) return;
    }
    FAIL() << "in " << kAttempts << " attempts the signal never came before the day menu was drawn";
}

INSTANTIATE_TEST_SUITE_P(Terminal, WaysOut,
                         ::testing::Values(WayOut{"Ctrl-C", "C-c", 0, 130}, WayOut{"SIGINT", nullptr, SIGINT, 130},
                                           WayOut{"SIGTERM", nullptr, SIGTERM, 143},
                                           WayOut{"SIGHUP", nullptr, SIGHUP, 129},
                                           WayOut{"SIGQUIT", nullptr, SIGQUIT, 131},
                                           WayOut{"SIGUSR1", nullptr, SIGUSR1, 138},
                                           WayOut{"SIGUSR2", nullptr, SIGUSR2, 140},
                                           WayOut{"SIGALRM", nullptr, SIGALRM, 142},
                                           WayOut{"SIGPIPE", nullptr, SIGPIPE, 141},
                                           // Crashes: killed by the signal, as the shell reports it.
                                           WayOut{"SIGSEGV", nullptr, SIGSEGV, 139, "Segmentation fault"},
                                           WayOut{"SIGBUS", nullptr, SIGBUS, 135, "Bus error"},
                                           WayOut{"SIGFPE", nullptr, SIGFPE, 136, "Floating point exception"},
                                           WayOut{"SIGABRT", nullptr, SIGABRT, 134, "Aborted"},
                                           WayOut{"normal end", "Escape", 0, 0}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

INSTANTIATE_TEST_SUITE_P(Terminal, SignalDuringAnimation,
                         ::testing::Values(WayOut{"SIGINT", nullptr, SIGINT, 130},
                                           WayOut{"SIGTERM", nullptr, SIGTERM, 143},
                                           WayOut{"SIGHUP", nullptr, SIGHUP, 129},
                                           WayOut{"SIGQUIT", nullptr, SIGQUIT, 131},
                                           WayOut{"SIGSEGV", nullptr, SIGSEGV, 139, "Segmentation fault"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows of the screen, blanks at their ends left out.
std::vector<std::string> trimmedRows(TmuxSession& s) {
    std::vector<std::string> rows = s.screen();
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

// The notice of a 60 x 20 terminal, Hungarian first, broken by hand at the
// 60th character (the first line is 60 characters in 64 bytes).
void expectSmallTerminalNotice(TmuxSession& s, const std::vector<std::string>& expected) {
    const std::vector<std::string> rows = trimmedRows(s);
    ASSERT_GE(rows.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << s.screenText();
    EXPECT_EQ(rows[expected.size()], "") << s.screenText();
}

TEST_F(TerminalE2E, TooSmallTerminalShowsANoticeUntilEnlarged) {
    TmuxOptions options;
    options.columns = 60;
    options.rows = 20;
    auto s = start(options);
    ASSERT_TRUE(s->waitFor("at least 80 x 25; now 60 x 20")) << s->screenText();
    expectSmallTerminalNotice(*s, {"A Zerkam 15 legalább 80 x 25-ös terminált igényel; most 60 x",
                                   "20. Nagyítsa meg a folytatáshoz, vagy a kilépéshez nyomja",
                                   "meg a Ctrl-C-t.",
                                   "",
                                   "Zerkam 15 needs a terminal of at least 80 x 25; now 60 x 20.",
                                   "Enlarge it to go on, or press Ctrl-C to quit."});
    s->sendKeys("Enter");  // dropped: the user sees only the notice
    ASSERT_TRUE(s->waitInputRead());  // read while the notice is shown
    s->resize(80, 25);
    awaitTitleBox(*s);
    Grid g = s->cells();
    expectTitleBox(g);
    expectStatusLine(g);

    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Versenynap")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    s->resize(79, 25);
    ASSERT_TRUE(s->waitFor("now 79 x 25")) << s->screenText();
    s->resize(80, 25);
    ASSERT_TRUE(s->waitFor("Versenynap")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    g = s->cells();
    expectMainWindow(g);
    expectStatusLine(g);
}


// Where the locale is not UTF-8 the notice is drawn in ASCII, the accents
// dropped, as the screens are.
TEST_F(TerminalE2E, TooSmallTerminalNoticeInAsciiWhereTheLocaleIsNotUtf8) {
    TmuxOptions options;
    options.columns = 60;
    options.rows = 20;
    options.environment = {{"LC_ALL", "C"}};
    auto s = start(options);
    ASSERT_TRUE(s->waitFor("at least 80 x 25; now 60 x 20")) << s->screenText();
    expectSmallTerminalNotice(*s, {"A Zerkam 15 legalabb 80 x 25-os terminalt igenyel; most 60 x",
                                   "20. Nagyitsa meg a folytatashoz, vagy a kilepeshez nyomja",
                                   "meg a Ctrl-C-t.",
                                   "",
                                   "Zerkam 15 needs a terminal of at least 80 x 25; now 60 x 20.",
                                   "Enlarge it to go on, or press Ctrl-C to quit."});
}
TEST_F(TerminalE2E, LargerTerminalKeepsTheScreenAtTheTopLeft) {
    auto s = start();
    awaitMainMenu(*s);
    const std::string before = s->snapshot();
    s->resize(100, 30);
    ASSERT_TRUE(s->waitSettledAfter(before)) << s->screenText();
    Grid g = s->cells();
    expectMainWindow(g);
    expectStatusLine(g);
    for (int row = 1; row <= 30; ++row) EXPECT_EQ(textAt(g, 81, row, 20), std::string(20, ' ')) << row;
    for (int row = 26; row <= 30; ++row) EXPECT_EQ(textAt(g, 1, row, 80), std::string(80, ' ')) << row;
}

// With 8 colours the bright foregrounds are bold; without colours, bold and
// reverse stand in. The characters are the same.
TEST_F(TerminalE2E, EightColourTerminalShowsTheFramesWithBoldBrightColours) {
    TmuxOptions options;
    options.term = "screen";
    auto s = start(options);
    awaitTitleBox(*s);
    Grid g = s->cells();
    EXPECT_EQ(textAt(g, 28, 8, 25), "╔═══════════════════════╗");
    EXPECT_EQ(textAt(g, 28, 14, 25), "╚═══════════════════════╝");
    const TmuxCell& corner = g[7][27];
    EXPECT_EQ(corner.foreground, ansiOfPcColour(LightBlue & 7));
    EXPECT_TRUE(corner.bold);
    EXPECT_EQ(textAt(g, 36, 9, 9), "Zerkam 15");
    EXPECT_EQ(g[8][35].foreground, ansiOfPcColour(White & 7));
    EXPECT_TRUE(g[8][35].bold);
    EXPECT_EQ(textAt(g, 2, 25, 21), "Zerkam 15 kiértékelés");

    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Versenynap")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    g = s->cells();
    EXPECT_EQ(textAt(g, 21, 1, 38), " Zerkam 15 kiértékelés (csak olvasás) ");
    EXPECT_EQ(textAt(g, 1, 24, 3), "╚══");
    EXPECT_EQ(textAt(g, 78, 24, 3), "══╝");
}

TEST_F(TerminalE2E, ColourlessTerminalShowsTheFramesWithBold) {
    TmuxOptions options;
    options.term = "vt100";
    auto s = start(options);
    awaitTitleBox(*s);
    Grid g = s->cells();
    EXPECT_EQ(textAt(g, 28, 8, 25), "╔═══════════════════════╗");
    EXPECT_EQ(textAt(g, 36, 9, 9), "Zerkam 15");
    EXPECT_TRUE(g[8][35].bold);       // Heading: white
    EXPECT_FALSE(g[24][1].bold);      // Plain: dark grey
    EXPECT_EQ(g[7][27].foreground, -1);
}

// ő typed in the team menu is its code page 852 byte: the letter search
// finds the team whose name begins with Ő.
TEST_F(TerminalE2E, TypedHungarianLetterReachesTheMenu) {
    auto s = start();
    awaitMainMenu(*s);
    s->sendKeys("Enter");  // day 1: the team menu
    ASSERT_TRUE(s->waitFor("Csapat")) << s->screenText();
    ASSERT_TRUE(s->waitStable());
    std::vector<std::string> lines = s->screen();
    int orseg = 0;
    for (int row = 12; row <= 23; ++row) {
        if (lines[row - 1].find("Őrség") != std::string::npos) orseg = row;
    }
    ASSERT_GT(orseg, 12) << "Őrség is not below the first team row:\n" << s->screenText();
    Grid g = s->cells();
    EXPECT_NE(g[orseg - 1][4].background, ansiOfPcColour(LightGrey));  // not yet current

    const std::string before = s->snapshot();
    s->sendLiteral("ő");
    ASSERT_TRUE(s->waitSettledAfter(before)) << s->screenText();
    g = s->cells();
    EXPECT_EQ(g[orseg - 1][4].foreground, ansiOfPcColour(Yellow)) << s->screenText();
    EXPECT_EQ(g[orseg - 1][4].background, ansiOfPcColour(LightGrey)) << s->screenText();
    EXPECT_NE(g[11][4].background, ansiOfPcColour(LightGrey));  // the first row no longer current
}

// Raw mode leaves no flow control: Ctrl-S does not freeze the output.
TEST_F(TerminalE2E, CtrlSDoesNotFreezeTheScreen) {
    auto s = start();
    awaitMainMenu(*s);
    s->sendKeys("C-s");
    s->sendKeys("Enter");
    ASSERT_TRUE(s->waitFor("Csapat")) << s->screenText();
}

// Ctrl-Z gives the terminal back and stops the program; continued by the
// shell's fg, it paints its screen again and goes on reading keys. (A shell
// with job control: without it, the stop signal is discarded.)
TEST_F(TerminalE2E, SuspendAndResumeRepaintsTheScreen) {
    TmuxOptions options;
    options.afterExit = kShellStateAfterExit;
    TmuxSession s(shellAround("set -m; \"$@\"; echo stopped; read x; fg", viewerCommand(data_.path())), options);
    awaitMainMenu(s);
    s.sendKeys("C-z");
    ASSERT_TRUE(s.waitFor("stopped")) << s.screenText();
    EXPECT_EQ(s.paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(s.paneFormat("#{cursor_flag}"), "1");
    EXPECT_EQ(s.screenText().find("║"), std::string::npos) << s.screenText();

    s.sendKeys("Enter");  // read x; fg
    ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
    ASSERT_TRUE(s.waitStable());
    EXPECT_EQ(s.paneFormat("#{alternate_on}"), "1");
    Grid g = s.cells();
    expectMainWindow(g);
    expectStatusLine(g);

    s.sendKeys("Enter");  // keys still reach it: day 1 opens the team menu
    ASSERT_TRUE(s.waitFor("Csapat")) << s.screenText();
    s.sendKeys("C-c");
    EXPECT_EQ(s.waitExit(), 130);
}

}  // namespace
