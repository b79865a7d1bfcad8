// Start-up and shut-down of the whole program on the headless console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/program.h"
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

TEST(StartUp, WithoutDataFileShowsTitleMessageAndClosingBoxThenEndsWithZero) {
    TempDir dir;  // empty: no data file
    ProgramRun run({dir.path()}, 3);

    ASSERT_EQ(run.keysRead(), 3);
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_TRUE(run.result.report.empty());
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

TEST(StartUp, DirectoryWithoutTrailingSeparatorDoesNotFindTheFile) {
    TempDir dir;
    writeDataFileBytes(dir.path(), rawFile({}));
    // Three keys: title, message, closing box.
    // The directory without its trailing separator.
    ProgramRun run({dir.path().substr(0, dir.path().size() - 1)}, 3);
    EXPECT_EQ(run.keysRead(), 3);
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_NE(line(run.atKeys[1].screen, 25).find("Az adatállományt nem lehet megnyitni."), std::string::npos);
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
    ProgramRun run({dir.path(), "--help", "x"}, 3);
    EXPECT_EQ(run.keysRead(), 3);
    EXPECT_EQ(run.result.exitCode, 0);
}

}  // namespace
}  // namespace zk
