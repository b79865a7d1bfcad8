// The real zerkam15-report binary: exit codes, where its messages go, and the
// data file rules it shares with the viewer.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/message_checks.h"
#include "tools/report_fixtures.h"
#include "support/arithmetic_line.h"

namespace zk::report {
namespace {

using test::runBinary;
using test::teamWithDay;

TEST(ReportBinary, PrintsTheRankingsOfAWrittenFile) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {teamWithDay("Alfa", 1, {.tasks = 3})});
    const auto r = runBinary({"--list", "overall", dir.path()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // 34 task points on day 1, nothing else.
    EXPECT_NE(r.out.find("\n  1.  Alfa                   34.000   0.000   0.000   0.000      0.000   34.000\n"),
              std::string::npos)
        << r.out;
}

TEST(ReportBinary, MissingFileIsReportedOnStandardErrorWithExitCode1) {
    test::TempDir dir;
    const auto r = runBinary({dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(dir.path() + "15korvex.dat"), std::string::npos) << r.err;
}

TEST(ReportBinary, DirectoryIsJoinedToTheFileNameAsItStands) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {});
    std::string withoutSeparator = dir.path();
    withoutSeparator.pop_back();
    const auto r = runBinary({withoutSeparator});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(withoutSeparator + "15korvex.dat"), std::string::npos) << r.err;
}

TEST(ReportBinary, DataFileThatIsNoRegularFileCannotBeOpened) {
    test::TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir.path() + "15korvex.dat"));
    const auto r = runBinary({dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(dir.path() + "15korvex.dat"), std::string::npos) << r.err;
}

// The data directory is held in 255 characters: a longer one is refused
// instead of being cut to name another file.
TEST(ReportBinary, OverlongDirectoryIsRefused) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {});
    std::string longDir = dir.path();
    while (longDir.size() <= 255) longDir += "./";
    const auto r = runBinary({longDir});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("255"), std::string::npos) << r.err;
}

TEST(ReportBinary, TruncatedOrEmptyFileIsRuntimeError100) {
    const std::vector<std::size_t> sizes = {0, 100, RecordSize - 1, RecordSize + 1, 2 * RecordSize + 510};
    for (std::size_t size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        test::TempDir dir;
        std::vector<std::uint8_t> bytes =
            test::dataFileBytes(test::plainCompetitionRecord(), {test::namedTeam("A"), test::namedTeam("B")});
        bytes.resize(size);
        test::writeDataFileBytes(dir.path(), bytes);
        const auto r = runBinary({dir.path()});
        EXPECT_EQ(r.exitCode, 100);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "Runtime error 100\n");
    }
}

TEST(ReportBinary, HelpAndVersionGoToStandardOutput) {
    const auto help = runBinary({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: zerkam15-report [options] [DATADIR/]\n", 0), 0u);
    EXPECT_EQ(help.err, "");
    const auto version = runBinary({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("zerkam15-report ", 0), 0u);
    const std::size_t secondLine = version.out.find('\n') + 1;
    EXPECT_EQ(version.out.substr(secondLine), test::expectedArithmeticLine() + "\n");
}

TEST(ReportBinary, WrongCommandLinesGiveUsageOnStandardErrorAndExitCode2) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"-x"},
        {"--format", "xml"},
        {"--encoding", "latin2"},
        {"--list", "5"},
        {"--list", "overall", "--list", "1"},
        {"--format", "csv", "--format", "csv"},
        {"-h", "--help"},
        {"--team"},
        {"--team", "A", "--list", "1"},
        {"a/", "b/"},
        {"--watch", "a/"},
        {"--output", "", "a/"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        const auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: zerkam15-report"), std::string::npos);
    }
}

// An argument quoted in a message is written with every control and every
// byte that is not UTF-8 as \xNN, whichever message quotes it.
TEST(ReportBinary, MessagesEscapeTheArgumentsTheyQuote) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    std::vector<test::QuotingCase> cases = {
        {"C0 control in a value", {"--format", "x\x1B[2J"}, 2, "not x\\x1B[2J"},
        {"C1 control in UTF-8", {"--encoding", "\xC2\x9B" "0m"}, 2, "not \\xC2\\x9B0m"},
        {"second directory", {"a/", "b\xC2\x85/"}, 2, "directory: b\\xC2\\x85/"},
        {"team name", {"--team", "\xC2\x9B" "Alfa", dir.path()}, 1, "named \\xC2\\x9BAlfa in"},
        {"data directory", {dir.path() + "\x1B\xC2\x9B/"}, 1, "\\x1B\\xC2\\x9B/15korvex.dat"},
    };
#ifndef _WIN32
    // A Windows command line is UTF-16: bytes that are not UTF-8 cannot
    // reach a program there.
    cases.insert(cases.end(), {
        {"raw C1 byte", {"--list", "\x9B" "1"}, 2, "not \\x9B1"},
        {"byte that is not UTF-8 in an option", {"--bogus\xFF"}, 2, "option: --bogus\\xFF"},
        {"cut UTF-8 in the data directory", {dir.path() + "\xE2\x95/"}, 1, "\\xE2\\x95/15korvex.dat"},
    });
#endif
    test::expectQuotedSafely(runBinary, cases);
}

TEST(ReportBinary, NoTeamOfTheNameIsExitCode1) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    const auto r = runBinary({"--team", "Béta", dir.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Béta"), std::string::npos);
}

TEST(ReportBinary, FileIsLeftAsItWas) {
    test::TempDir dir;
    const std::string path =
        test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {teamWithDay("Alfa", 1, {.tasks = 3})});
    const std::string before = test::fileContents(path);
    EXPECT_EQ(runBinary({dir.path()}).exitCode, 0);
    EXPECT_EQ(test::fileContents(path), before);
}

}  // namespace
}  // namespace zk::report
