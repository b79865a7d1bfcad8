// The viewer's command line: --help and --version, and the refusal of a data
// directory longer than the 255 bytes the competition holds, before the
// screen is touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/exit_codes.h"
#include "shell/console/program.h"
#include "shell/shell_fixtures.h"
#include "support/data_files.h"
#include "support/language_environment.h"
#include "support/program_run.h"
#include "tui/headless_console.h"
#include "support/arithmetic_line.h"

namespace zk {
namespace {

using test::TempDir;

// dir/ followed by "./" and "/" up to exactly `size` bytes: the same
// directory, named at the length a test needs.
std::string directoryOfLength(const std::string& dir, std::size_t size) {
    std::string name = dir;
    while (name.size() + 2 <= size) name += "./";
    while (name.size() < size) name += "/";
    return name;
}

const std::string kRefusal = "the directory name is longer than 255 bytes";

std::optional<CommandLineAnswer> viewerAnswer(const std::vector<std::string>& args) {
    return answerDataDirectoryCommandLine(viewerCommandLine(), args);
}

// A line the viewer writes ends with LF alone on every system, as the
// tools' do (on Windows its standard streams are in binary mode).
const std::string kLineEnd = "\n";

TEST(CommandLine, HelpAndVersionOnlyAsTheFirstArgument) {
    auto help = viewerAnswer({"--help"});
    ASSERT_TRUE(help.has_value());
    EXPECT_NE(help->out.find("Usage: zerkam15 [DATADIR/]"), std::string::npos);
    EXPECT_EQ(help->exitCode, 0);
    EXPECT_EQ(help->err, "");
    auto version = viewerAnswer({"--version"});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->out.rfind("zerkam15 ", 0), 0u);
    EXPECT_EQ(version->exitCode, 0);
    EXPECT_FALSE(viewerAnswer({}).has_value());
    EXPECT_FALSE(viewerAnswer({"dir/", "--help"}).has_value());
    auto shortHelp = viewerAnswer({"-h"});
    ASSERT_TRUE(shortHelp.has_value());
    EXPECT_EQ(shortHelp->out, help->out);
    EXPECT_EQ(shortHelp->exitCode, 0);
}

// Anything that begins with "-" and is no option of the viewer is refused
// with the usage before the screen is touched; a lone "-" and what follows
// "--" are data directories as any other text.
TEST(CommandLine, AnUnknownOptionIsRefusedWithTheUsage) {
    struct Case {
        std::vector<std::string> args;
        bool refused;
        std::string quoted;  // as the refusal names it
    };
    const Case cases[] = {
        {{"--hlep"}, true, "--hlep"},
        {{"--bogus"}, true, "--bogus"},
        {{"-x"}, true, "-x"},
        {{"--help=yes"}, true, "--help=yes"},
        {{"--version", "x"}, false, ""},
        {{"-\x1B[2J"}, true, "-\\x1B[2J"},
        {{"--bogus", "dir/"}, true, "--bogus"},
        {{"-"}, false, ""},
        {{"--"}, false, ""},
        {{"--", "--bogus"}, false, ""},
        {{"dir/", "--bogus"}, false, ""},  // only the first argument is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto answer = viewerAnswer(c.args);
        if (!c.refused) {
            if (answer) {
                EXPECT_NE(answer->exitCode, ExitUsage) << answer->err;
            }
            continue;
        }
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->exitCode, ExitUsage);
        EXPECT_EQ(answer->out, "");
        const std::string first = "zerkam15: unknown option: " + c.quoted + "\n";
        EXPECT_EQ(answer->err.substr(0, first.size()), first);
        EXPECT_NE(answer->err.find("Usage: zerkam15 [DATADIR/]"), std::string::npos);
    }
}

TEST(CommandLine, TheDataDirectoryIsTheFirstArgumentOrTheOneAfterTwoDashes) {
    EXPECT_EQ(dataDirectoryArgument({}), "");
    EXPECT_EQ(dataDirectoryArgument({"a/", "b/"}), "a/");
    EXPECT_EQ(dataDirectoryArgument({"--", "-a/"}), "-a/");
    EXPECT_EQ(dataDirectoryArgument({"--"}), "");
    EXPECT_EQ(dataDirectoryArgument({"-"}), "-");
}

TEST(CommandLine, DataDirectoryOfMoreThan255BytesIsRefused) {
    struct Case {
        const char* name;
        std::string directory;
        bool refused;
    };
    std::string letters;  // ő is two bytes in UTF-8
    for (int i = 0; i < 128; ++i) letters += "ő";
    const Case cases[] = {
        {"empty", "", false},
        {"255 bytes", std::string(254, 'a') + "/", false},
        {"256 bytes", std::string(255, 'a') + "/", true},
        {"128 two-byte letters", letters, true},
        {"127 two-byte letters and a slash", letters.substr(2) + "/", false},
        {"4096 bytes", std::string(4095, 'a') + "/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = viewerAnswer({c.directory, "further"});
        ASSERT_EQ(answer.has_value(), c.refused);
        if (!c.refused) continue;
        EXPECT_EQ(answer->exitCode, ExitUsage);
        EXPECT_EQ(answer->out, "");
        EXPECT_EQ(answer->err,
                  "zerkam15: cannot open the data file " + c.directory + "15korvex.dat: " + kRefusal + "\n");
    }
}

TEST(CommandLine, RefusalQuotesTheDirectoryEscaped) {
    const std::string directory = std::string(250, 'a') + "\x1B[2J\xC2\x9B/";
    const auto answer = viewerAnswer({directory});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->err, "zerkam15: cannot open the data file " + std::string(250, 'a') +
                               "\\x1B[2J\\xC2\\x9B/15korvex.dat: " + kRefusal + "\n");
}

// The program itself draws nothing and reads no key for such a directory,
// whoever calls it.
TEST(CommandLine, ProgramGivenAnOverlongDirectoryTouchesNothing) {
    TempDir dir;
    test::writeDataFileBytes(dir.path(), test::rawFile({"Alfa"}));
    HeadlessConsole console;
    const ProgramResult result = runProgram(console, {directoryOfLength(dir.path(), 255) + "sub/"});
    EXPECT_EQ(result.exitCode, ExitUsage);
    EXPECT_EQ(result.report, "");
    EXPECT_EQ(console.now(), 0);
    EXPECT_TRUE(console.events().empty());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(console.rowText(row), std::string(80, ' ')) << "row " << row;
}

// The real program: a directory whose first 255 bytes name a folder with a
// data file is refused, not cut to that folder; standard output stays empty,
// so nothing went to the terminal.
TEST(ViewerBinary, OverlongDirectoryIsRefusedOnStandardErrorWithExitCode2) {
    TempDir dir;
    test::writeDataFileBytes(dir.path(), test::rawFile({"Alfa"}));
    const std::string fitting = directoryOfLength(dir.path(), 255);
    ASSERT_TRUE(std::filesystem::exists(fitting + "15korvex.dat"));
    const std::string overlong = fitting + "sub/";
    const test::ProgramRun run = test::runProgramCapturing(test::builtProgram("zerkam15"), {overlong});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zerkam15: cannot open the data file " + overlong + "15korvex.dat: " + kRefusal + kLineEnd);
}

// The real program refuses before it looks at its terminal: standard
// output stays empty (nothing drawn), standard error has the usage.
TEST(ViewerBinary, UnknownOptionsAreRefusedWithTheUsageAndExitCode2) {
    for (const char* option : {"--hlep", "--bogus", "-x"}) {
        SCOPED_TRACE(option);
        const test::ProgramRun run = test::runProgramCapturing(test::builtProgram("zerkam15"), {option});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("zerkam15: unknown option: " + std::string(option) + kLineEnd + "Usage: zerkam15 [DATADIR/]", 0),
                  0u)
            << run.err;
    }
}

TEST(ViewerBinary, HelpAndVersionGoToStandardOutput) {
    const test::ProgramRun help = test::runProgramCapturing(test::builtProgram("zerkam15"), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: zerkam15 [DATADIR/]" + kLineEnd, 0), 0u);
    EXPECT_EQ(help.err, "");
    const test::ProgramRun version = test::runProgramCapturing(test::builtProgram("zerkam15"), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("zerkam15 ", 0), 0u);
    // The second line names the arithmetic the build computes its points with.
    const std::size_t secondLine = version.out.find('\n') + 1;
    EXPECT_EQ(version.out.substr(secondLine), test::expectedArithmeticLine() + kLineEnd);
}

#ifndef _WIN32
// The messages follow the user's locale: Hungarian under a Hungarian one,
// English under any other (also a Hungarian one that is not installed).
TEST(ViewerBinary, MessagesInTheLanguageOfTheLocale) {
    struct Case {
        const char* lang;
        std::string helpStart;
        std::string refusal;
        std::string unknownOption;
    };
    const Case cases[] = {
        {"hu_HU.UTF-8", "Használat: zerkam15 [ADATMAPPA/]", "a mappa neve hosszabb 255 bájtnál",
         "zerkam15: ismeretlen kapcsoló: --hlep\nHasználat: zerkam15 [ADATMAPPA/]\n"},
        {"C", "Usage: zerkam15 [DATADIR/]", kRefusal, "zerkam15: unknown option: --hlep\nUsage: zerkam15 [DATADIR/]\n"},
        {"en_GB.UTF-8", "Usage: zerkam15 [DATADIR/]", kRefusal,
         "zerkam15: unknown option: --hlep\nUsage: zerkam15 [DATADIR/]\n"},
        {"hu_HU.ISO-8859-99", "Usage: zerkam15 [DATADIR/]", kRefusal,
         "zerkam15: unknown option: --hlep\nUsage: zerkam15 [DATADIR/]\n"},
    };
    const std::string overlong = std::string(300, 'x') + "/";
    for (const Case& c : cases) {
        const test::LanguageEnvironment language(c.lang);
        const test::ProgramRun help = test::runProgramCapturing(test::builtProgram("zerkam15"), {"--help"});
        const test::ProgramRun refused = test::runProgramCapturing(test::builtProgram("zerkam15"), {overlong});
        const test::ProgramRun unknown = test::runProgramCapturing(test::builtProgram("zerkam15"), {"--hlep"});
        EXPECT_EQ(unknown.exitCode, 2) << c.lang;
        EXPECT_EQ(unknown.err.rfind(c.unknownOption, 0), 0u) << c.lang << ": " << unknown.err;
        EXPECT_EQ(help.exitCode, 0) << c.lang;
        EXPECT_EQ(help.out.rfind(c.helpStart + "\n", 0), 0u) << c.lang << ": " << help.out;
        EXPECT_EQ(refused.exitCode, 2) << c.lang;
        EXPECT_NE(refused.err.find(c.refusal), std::string::npos) << c.lang << ": " << refused.err;
    }
}
#endif

}  // namespace
}  // namespace zk
