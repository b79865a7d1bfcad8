// The command line of zerkam15-report: every option may be given once, in
// whichever spelling; one of each is accepted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_options.h"

namespace zk::report {
namespace {

struct RepeatCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(ReportOptions, AnOptionGivenTwiceIsRefusedWhateverTheValues) {
    const RepeatCase cases[] = {
        {{"--format", "csv", "--format", "text"}, "--format is given more than once"},
        {{"--format", "csv", "--format", "csv"}, "--format is given more than once"},
        {{"--format=csv", "--format", "csv"}, "--format is given more than once"},
        {{"--encoding", "cp852", "--encoding=utf-8"}, "--encoding is given more than once"},
        {{"--list", "overall", "--list", "1"}, "--list is given more than once"},
        {{"--list=2", "d/", "--list=2"}, "--list is given more than once"},
        {{"--team", "A", "--team", "B"}, "--team is given more than once"},
        {{"--help", "--help"}, "--help is given more than once"},
        {{"-h", "--help"}, "--help is given more than once"},
        {{"--help", "-h"}, "--help is given more than once"},
        {{"--version", "--version"}, "--version is given more than once"},
        {{"--output", "a", "--output=b"}, "--output is given more than once"},
        {{"--watch", "--output", "a", "--watch"}, "--watch is given more than once"},
        {{"--quiet", "--watch", "--output", "a", "--quiet"}, "--quiet is given more than once"},
        // The second is checked before its value: a repeat is the fault.
        {{"--format", "csv", "--format", "xml"}, "--format is given more than once"},
    };
    for (const RepeatCase& c : cases) {
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

TEST(ReportOptions, OneOfEachOptionIsAccepted) {
    const ParsedOptions lists = parseReportOptions(
        {"--format=csv", "--encoding", "cp852", "--list", "3", "--help", "--version", "d/"});
    EXPECT_EQ(lists.error, "");
    EXPECT_EQ(lists.options.format, OutputFormat::Csv);
    EXPECT_EQ(lists.options.encoding, OutputEncoding::Cp852);
    EXPECT_EQ(lists.options.list, 3);
    EXPECT_TRUE(lists.options.help);
    EXPECT_TRUE(lists.options.version);
    EXPECT_EQ(lists.options.dataDirectory, "d/");

    const ParsedOptions team = parseReportOptions({"--team", "--format", "--format", "text"});
    EXPECT_EQ(team.error, "");
    EXPECT_EQ(team.options.team, "--format");  // a value, not the option
    EXPECT_EQ(team.options.format, OutputFormat::Text);
}

struct CombinationCase {
    std::vector<std::string> args;
    std::string error;
};

TEST(ReportOptions, WatchNeedsAnOutputFileAndAnOutputFileANonEmptyName) {
    const CombinationCase cases[] = {
        {{"--watch"}, "--watch needs --output FILE"},
        {{"--watch", "--format", "csv", "d/"}, "--watch needs --output FILE"},
        {{"--quiet", "--output", "a", "d/"}, "--quiet is for --watch only"},
        {{"--output", ""}, "--output needs a file name"},
        {{"--output="}, "--output needs a file name"},
        {{"--output"}, "option --output needs a value"},
    };
    for (const CombinationCase& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(parseReportOptions(c.args).error, c.error);
    }
}

TEST(ReportOptions, WatchKeepsTheOutputFileAndRefreshesAPageEveryTenSeconds) {
    const ParsedOptions watching = parseReportOptions({"--watch", "--format", "html", "--output", "board.html", "d/"});
    EXPECT_EQ(watching.error, "");
    EXPECT_TRUE(watching.options.watch);
    EXPECT_EQ(watching.options.output, "board.html");
    EXPECT_EQ(watching.options.refreshSeconds, 10);
    EXPECT_FALSE(watching.options.quiet);

    const ParsedOptions ownRefresh =
        parseReportOptions({"--watch", "--format=html", "--refresh", "30", "--output", "board.html", "d/"});
    EXPECT_EQ(ownRefresh.error, "");
    EXPECT_EQ(ownRefresh.options.refreshSeconds, 30);

    const ParsedOptions quiet = parseReportOptions({"--quiet", "--watch", "--output", "board.html", "d/"});
    EXPECT_EQ(quiet.error, "");
    EXPECT_TRUE(quiet.options.quiet);

    // Text and CSV have no refresh, watched or not.
    const ParsedOptions watchedText = parseReportOptions({"--watch", "--output", "board.txt", "d/"});
    EXPECT_EQ(watchedText.error, "");
    EXPECT_EQ(watchedText.options.refreshSeconds, std::nullopt);

    const ParsedOptions once = parseReportOptions({"--format", "html", "--output=board.html"});
    EXPECT_EQ(once.error, "");
    EXPECT_FALSE(once.options.watch);
    EXPECT_EQ(once.options.output, "board.html");
    EXPECT_EQ(once.options.refreshSeconds, std::nullopt);
}

// After "--" every argument is a directory, "--format" too.
TEST(ReportOptions, AfterTheEndOfOptionsNothingCountsAsARepeat) {
    const ParsedOptions parsed = parseReportOptions({"--format", "csv", "--", "--format"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDirectory, "--format");
}

}  // namespace
}  // namespace zk::report
