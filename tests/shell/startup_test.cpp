// Start-up and shut-down of the whole program on the headless console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/console/program.h"
#include "shell/shell_fixtures.h"
#include "support/data_files.h"
#include "support/texts.h"
#include "tui/headless_console.h"

namespace zk {
namespace {

using test::rawFile;
using test::repeat;
using test::TempDir;
using test::writeDataFileBytes;

struct Snapshot {
    std::string screen;
    std::int64_t at;
};

// Runs the program and takes a snapshot of the screen at every key read.
struct ProgramRun {
    HeadlessConsole console;
    std::vector<Snapshot> atKeys;
    ProgramResult result;

    explicit ProgramRun(std::vector<std::string> args, int keys) {
        for (int i = 0; i < keys; ++i) console.pushKey(' ');
        console.beforeKeyRead = [this] { atKeys.push_back({console.screenText(), console.now()}); };
        result = runProgram(console, args);
    }
    int keysRead() const { return static_cast<int>(atKeys.size()); }
};

std::string line(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

const std::string kBlankRow(80, ' ');

// The screens as on any end; the exit code and standard error then say that
// the run did not do what it was started for.
TEST(StartUp, WithoutDataFileShowsTitleMessageAndClosingBoxThenEndsWithOne) {
    TempDir dir;  // empty: no data file
    ProgramRun run({dir.path()}, 3);

    ASSERT_EQ(run.keysRead(), 3);
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_TRUE(run.result.report.empty());
    EXPECT_EQ(run.result.error,
              "zerkam15: cannot open the data file " + dir.path() + "15korvex.dat: No such file or directory\n");
    EXPECT_EQ(run.console.pendingKeys(), 0u);

    // First key: the title box over the status line, after its four frames.
    const auto& title = run.atKeys[0];
    EXPECT_EQ(title.at, 120);
    EXPECT_EQ(line(title.screen, 25),
              " Zerkam 15 kiértékelés" + std::string(46, ' ') + "2002.07.29. ");
    EXPECT_EQ(line(title.screen, 8), std::string(27, ' ') + "╔" + repeat("═", 23) + "╗" + std::string(28, ' '));
    EXPECT_EQ(line(title.screen, 9), std::string(27, ' ') + "║       Zerkam 15       ║" + std::string(28, ' '));
    for (int row : {10, 11, 12}) {
        EXPECT_EQ(line(title.screen, row), std::string(27, ' ') + "║" + std::string(23, ' ') + "║" + std::string(28, ' '));
    }
    EXPECT_EQ(line(title.screen, 13), std::string(27, ' ') + "║            2002.07.29.║" + std::string(28, ' '));
    EXPECT_EQ(line(title.screen, 14), std::string(27, ' ') + "╚" + repeat("═", 23) + "╝" + std::string(28, ' '));

    // Second key: the main window, and the message halted on row 25 with its
    // first character at column 23.
    const auto& message = run.atKeys[1];
    EXPECT_EQ(message.at, 120 + 120 + 360 + 79 * 5 + 58 * 5);
    EXPECT_EQ(line(message.screen, 1),
              "╔" + repeat("═", 19) + " Zerkam 15 kiértékelés (csak olvasás) " + repeat("═", 21) + "╗");
    EXPECT_EQ(line(message.screen, 25),
              std::string(22, ' ') + "Az adatállományt nem lehet megnyitni." + std::string(21, ' '));

    // Third key: the closing box on an otherwise blank screen.
    const auto& closing = run.atKeys[2];
    EXPECT_EQ(closing.at, message.at + 60 * 5 + 80 * 5 + 360 + 120);
    for (int row : {1, 7, 15, 24, 25}) EXPECT_EQ(line(closing.screen, row), kBlankRow) << "row " << row;
    EXPECT_EQ(line(closing.screen, 9), line(title.screen, 9));

    // The end: the closing box removed, the screen entirely blank.
    EXPECT_EQ(run.console.now(), closing.at + 120);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.console.rowText(row), kBlankRow) << "row " << row;
}

TEST(StartUp, ColoursOfStatusLineAndTitleBox) {
    TempDir dir;
    HeadlessConsole con;
    con.pushKey(' ');
    bool checked = false;
    con.beforeKeyRead = [&] {
        if (checked) return;
        checked = true;
        EXPECT_EQ(con.attrAt(2, 25), 0x08);
        EXPECT_EQ(con.attrAt(79, 25), 0x08);
        EXPECT_EQ(con.attrAt(28, 8), 0x09);
        EXPECT_EQ(con.attrAt(36, 9), 0x0F);
        EXPECT_EQ(con.attrAt(44, 9), 0x0F);
        EXPECT_EQ(con.attrAt(41, 13), 0x08);
        EXPECT_EQ(con.attrAt(40, 11), 0x09);
    };
    EXPECT_THROW(runProgram(con, {dir.path()}), KeysExhausted);
    EXPECT_TRUE(checked);
}

// A folder typed without its separator, or the data file's own path, is
// the folder: the file is read and the day menu shown.
TEST(StartUp, FolderWithoutItsSeparatorAndTheDataFilesPathFindTheFile) {
    TempDir dir;
    writeDataFileBytes(dir.path(), rawFile({"Alfa"}));
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    for (const std::string& argument : {folder, dir.path() + "15korvex.dat"}) {
        SCOPED_TRACE(argument);
        // Title box, then the day menu waits for its key; Esc ends it.
        HeadlessConsole console;
        console.pushKey(' ');
        console.pushKey(key::Esc);
        console.pushKey(' ');
        bool menuShown = false;
        console.beforeKeyRead = [&] {
            if (console.screenText().find(" Versenynap ") != std::string::npos) menuShown = true;
        };
        const ProgramResult result = runProgram(console, {argument});
        EXPECT_TRUE(menuShown);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.error, "");
    }
}

// A folder that holds no data file: the path tried is the folder's file.
TEST(StartUp, FolderWithoutItsSeparatorNamesItsFileWhenThatIsMissing) {
    TempDir dir;
    ProgramRun run({dir.path().substr(0, dir.path().size() - 1)}, 3);
    EXPECT_EQ(run.keysRead(), 3);
    EXPECT_EQ(run.result.exitCode, 1);
    EXPECT_NE(line(run.atKeys[1].screen, 25).find("Az adatállományt nem lehet megnyitni."), std::string::npos);
    EXPECT_EQ(run.result.error,
              "zerkam15: cannot open the data file " + dir.path() + "15korvex.dat: No such file or directory\n");
}

TEST(StartUp, IncompleteFilesEndWithRuntimeError100) {
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{511 + 510}, std::size_t{511 * 3 + 1}}) {
        SCOPED_TRACE(size);
        TempDir dir;
        std::vector<std::uint8_t> bytes = rawFile({"Alfa", "Beta"});
        bytes.resize(size, 0);
        writeDataFileBytes(dir.path(), bytes);
        ProgramRun run({dir.path()}, 1);
        EXPECT_EQ(run.keysRead(), 1);
        EXPECT_EQ(run.result.exitCode, 100);
        EXPECT_EQ(run.result.report, "Runtime error 100");
    }
}

TEST(StartUp, FurtherArgumentsAreIgnored) {
    TempDir dir;
    writeDataFileBytes(dir.path(), rawFile({"Alfa"}));
    HeadlessConsole console;
    for (int key : {int{' '}, int{key::Esc}, int{' '}}) console.pushKey(key);
    const ProgramResult result = runProgram(console, {dir.path(), "--help", "x"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(console.pendingKeys(), 0u);
}

// After "--" the next argument is the data directory, whatever it begins
// with.
TEST(StartUp, AfterTwoDashesTheNextArgumentIsTheDataDirectory) {
    TempDir dir;
    writeDataFileBytes(dir.path(), rawFile({"Alfa"}));
    HeadlessConsole console;
    for (int key : {int{' '}, int{key::Esc}, int{' '}}) console.pushKey(key);
    const ProgramResult result = runProgram(console, {"--", dir.path()});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(console.pendingKeys(), 0u);
}

}  // namespace
}  // namespace zk
