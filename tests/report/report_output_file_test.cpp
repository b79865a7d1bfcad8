// zerkam15-report --output: the report goes to the file, whole, by way of a
// temporary file beside it; whatever fails, an old file stays as it was and
// the exit code says so.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "report/report_fixtures.h"

namespace zk::report {
namespace {

using test::runBinary;
using test::teamWithDay;

// The names in a folder, to see that no temporary file is left beside the
// output.
std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

class ReportOutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeDataFile(data.path(), test::plainCompetitionRecord(),
                            {teamWithDay("Alfa", 1, {.tasks = 3}), teamWithDay("Béta", 2, {.tasks = 5})});
    }
    test::TempDir data;
    test::TempDir target;
};

TEST_F(ReportOutputFile, HoldsWhatStandardOutputWouldAndNothingElseIsLeft) {
    const std::vector<std::vector<std::string>> optionSets = {
        {},
        {"--format", "csv"},
        {"--list", "2", "--encoding", "cp852"},
        {"--team", "Alfa"},
    };
    const std::string output = target.path() + "eredmeny.txt";
    for (const auto& options : optionSets) {
        SCOPED_TRACE(options.empty() ? "no options" : options[0] + " " + options[1]);
        std::vector<std::string> printing = options;
        printing.push_back(data.path());
        const auto printed = runBinary(printing);
        ASSERT_EQ(printed.exitCode, 0);

        std::vector<std::string> writing = {"--output", output};
        writing.insert(writing.end(), printing.begin(), printing.end());
        const auto written = runBinary(writing);
        EXPECT_EQ(written.exitCode, 0);
        EXPECT_EQ(written.out, "");
        EXPECT_EQ(written.err, "");
        EXPECT_TRUE(test::fileContents(output) == printed.out);
        EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"eredmeny.txt"});
    }
}

TEST_F(ReportOutputFile, ReplacesAnOldFile) {
    const std::string output = target.path() + "eredmeny.txt";
    writeFile(output, "old contents, longer than nothing\n");
    const auto written = runBinary({"--output=" + output, "--list", "overall", data.path()});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_TRUE(test::fileContents(output) == runBinary({"--list", "overall", data.path()}).out);
}

// The data file is read before anything is written: a report that cannot
// be made leaves the old file alone, with the exit code of the report.
TEST_F(ReportOutputFile, AReportThatCannotBeMadeLeavesTheOldFile) {
    const std::string output = target.path() + "eredmeny.txt";
    writeFile(output, "the last good report\n");
    test::TempDir truncated;
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    bytes.resize(RecordSize + 100);
    test::writeDataFileBytes(truncated.path(), bytes);
    test::TempDir empty;

    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--output", output, truncated.path()}, 100},
        {{"--output", output, empty.path()}, 1},
        {{"--output", output, "--team", "Nincs ilyen", data.path()}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto r = runBinary(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(test::fileContents(output), "the last good report\n");
        EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"eredmeny.txt"});
    }
}

// However it is spelt, the data file is never written.
TEST_F(ReportOutputFile, TheDataFileIsNeverTheOutput) {
    const std::string file = data.path() + "15korvex.dat";
    const std::string before = test::fileContents(file);
    for (const std::string& output : {file, data.path() + "./15korvex.dat"}) {
        SCOPED_TRACE(output);
        const auto r = runBinary({"--output", output, data.path()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "zerkam15-report: the output " + output + " is the data file, which is only read\n");
        EXPECT_TRUE(test::fileContents(file) == before);
        EXPECT_EQ(namesIn(data.path()), std::set<std::string>{"15korvex.dat"});
    }
}

TEST_F(ReportOutputFile, AFolderThatIsMissingIsExitCode1) {
    const std::string output = target.path() + "nincs/eredmeny.txt";
    const auto r = runBinary({"--output", output, data.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("zerkam15-report: cannot create a temporary file for " + output + ": ", 0), 0u) << r.err;
    EXPECT_TRUE(namesIn(target.path()).empty());
}

// A folder where the file should be is never replaced: it stays as it was,
// and no temporary file is made beside it.
TEST_F(ReportOutputFile, AFolderInTheFilesPlaceStaysAndIsExitCode1) {
    const std::string output = target.path() + "eredmeny.txt";
    ASSERT_TRUE(std::filesystem::create_directory(output));
    const auto r = runBinary({"--output", output, data.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zerkam15-report: cannot write " + output + ": it is a folder\n");
    EXPECT_TRUE(std::filesystem::is_directory(output));
    EXPECT_TRUE(std::filesystem::is_empty(output));
    EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"eredmeny.txt"});
}

}  // namespace
}  // namespace zk::report
