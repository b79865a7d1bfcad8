// The real zerkam15-report binary: exit codes, where its messages go, and the
// data file rules it shares with the viewer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#ifndef _WIN32
#include "support/language_environment.h"
#endif
#include "support/message_checks.h"
#include "report/report_fixtures.h"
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
    EXPECT_NE(r.out.find("\n  1.  Alfa                   34.000       -       -       -      0.000   34.000\n"),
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

// The folder however it is typed: as given first, then with its separator,
// and the data file's own path; what names no file is told with the path
// tried.
TEST(ReportBinary, TheFolderIsFoundHoweverItIsTyped) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {teamWithDay("Alfa", 1, {.tasks = 3})});
    test::TempDir empty;
    const std::string folder = dir.path().substr(0, dir.path().size() - 1);
    const std::string emptyFolder = empty.path().substr(0, empty.path().size() - 1);
    struct Case {
        std::string argument;
        int exitCode;
        std::string err;
    };
    const Case cases[] = {
        {dir.path(), 0, ""},
        {folder, 0, ""},
        {dir.path() + "15korvex.dat", 0, ""},
        {emptyFolder, 1,
         "zerkam15-report: cannot open the data file " + empty.path() + "15korvex.dat: No such file or directory\n"},
        {emptyFolder + "x", 1,
         "zerkam15-report: cannot open the data file " + emptyFolder + "x15korvex.dat: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const auto r = runBinary({"--list", "overall", c.argument});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        if (c.exitCode == 0) {
            EXPECT_NE(r.out.find("  1.  Alfa "), std::string::npos) << r.out;
        }
    }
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
    EXPECT_EQ(r.exitCode, 2);  // a wrong command line, as in the viewer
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

// --team names one team, or says why not: the nearest names, the teams a
// name fits equally well with their numbers, or the numbers there are.
TEST(ReportBinary, TeamIsChosenByNameOrNumberOrTheRefusalSaysWhy) {
    test::TempDir dir;
    test::writeDataFile(dir.path(), test::plainCompetitionRecord(),
                        {test::namedTeam("Üstökös"), test::namedTeam("Zebra"), test::namedTeam("Zebra"),
                         test::namedTeam("Zebra ")});
    // The table in name order: Üstökös (Ü comes before Z), then the three
    // Zebra names, equal in the order, the later in the file first:
    // #2 "Zebra ", #3 and #4 "Zebra".
    const std::string file = dir.path() + "15korvex.dat";
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string team;  // the sheet printed
        std::string err;
    };
    const Case cases[] = {
        {{"--team", "Ustokos"}, 1, "", "zerkam15-report: no team named Ustokos in " + file + "; did you mean Üstökös?\n"},
        {{"--team", "Zebra"}, 1, "",
         "zerkam15-report: 2 teams match Zebra in " + file +
             ": #3 \"Zebra\", #4 \"Zebra\"; choose one by its number, as --team \"#3\"\n"},
        {{"--team", "Zebra "}, 0, "Zebra ", ""},
        {{"--team", "#3"}, 0, "Zebra", ""},
        {{"--team", "#1"}, 0, "Üstökös", ""},
        {{"--team", "#5"}, 1, "", "zerkam15-report: no team #5 in " + file + ": its teams are #1 to #4\n"},
        {{"--team", "Béta"}, 1, "", "zerkam15-report: no team named Béta in " + file + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = c.args;
        args.push_back(dir.path());
        const auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.err);
        if (c.exitCode != 0) {
            EXPECT_EQ(r.out, "");
            continue;
        }
        EXPECT_NE(r.out.find(c.team), std::string::npos) << r.out;
    }
}

// A blank name, "-" as FILE and an option word as a value are wrong
// command lines, refused before the data file is read.
TEST(ReportBinary, BlankTeamDashFileAndOptionWordValuesAreWrongCommandLines) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--team", ""}, {"--output", "-"}, {"--output", "--watch", "d/"}, {"--team", "--list", "1"}}) {
        SCOPED_TRACE(args[1]);
        const auto r = runBinary(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage: zerkam15-report"), std::string::npos) << r.err;
    }
}

TEST(ReportBinary, FileIsLeftAsItWas) {
    test::TempDir dir;
    const std::string path =
        test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {teamWithDay("Alfa", 1, {.tasks = 3})});
    const std::string before = test::fileContents(path);
    EXPECT_EQ(runBinary({dir.path()}).exitCode, 0);
    EXPECT_EQ(test::fileContents(path), before);
}

#ifndef _WIN32
// The program's own messages are Hungarian under a Hungarian locale and
// English under any other (and where the locale's name is no locale of the
// system); the system's reason for a file that cannot be opened follows in
// whatever language the system has.
TEST(ReportBinary, MessagesInTheLanguageOfTheLocale) {
    test::TempDir dir;
    struct Case {
        const char* lang;
        std::string helpStart, unknownOption, missing, watchAlone;
    };
    const Case cases[] = {
        {"hu_HU.UTF-8", "Használat: zerkam15-report [kapcsolók] [ADATMAPPA/]\n",
         "zerkam15-report: ismeretlen kapcsoló: --colour\nHasználat: zerkam15-report [kapcsolók] [ADATMAPPA/]\n",
         "zerkam15-report: nem lehet megnyitni az adatállományt (" + dir.path() + "15korvex.dat): ",
         "zerkam15-report: a --watch mellé --output ÁLLOMÁNY is kell\nHasználat: zerkam15-report [kapcsolók] [ADATMAPPA/]\n"},
        {"C", "Usage: zerkam15-report [options] [DATADIR/]\n",
         "zerkam15-report: unknown option: --colour\nUsage: zerkam15-report [options] [DATADIR/]\n",
         "zerkam15-report: cannot open the data file " + dir.path() + "15korvex.dat: ",
         "zerkam15-report: --watch needs --output FILE\nUsage: zerkam15-report [options] [DATADIR/]\n"},
        {"hu_HU.ISO-8859-99", "Usage: zerkam15-report [options] [DATADIR/]\n",
         "zerkam15-report: unknown option: --colour\nUsage: zerkam15-report [options] [DATADIR/]\n",
         "zerkam15-report: cannot open the data file " + dir.path() + "15korvex.dat: ",
         "zerkam15-report: --watch needs --output FILE\nUsage: zerkam15-report [options] [DATADIR/]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const test::LanguageEnvironment language(c.lang);
        const auto help = runBinary({"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind(c.helpStart, 0), 0u) << help.out;
        // No line of the help wider than 78 characters, accented letters
        // counted once.
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            const auto characters = std::count_if(line.begin(), line.end(),
                                                  [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; });
            EXPECT_LE(characters, 78) << line;
        }
        const auto unknown = runBinary({"--colour", dir.path()});
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_EQ(unknown.err.rfind(c.unknownOption, 0), 0u) << unknown.err;
        const auto missing = runBinary({dir.path()});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.err.rfind(c.missing, 0), 0u) << missing.err;
        const auto watchAlone = runBinary({"--watch", dir.path()});
        EXPECT_EQ(watchAlone.exitCode, 2);
        EXPECT_EQ(watchAlone.err.rfind(c.watchAlone, 0), 0u) << watchAlone.err;
    }
}
#endif

}  // namespace
}  // namespace zk::report
