// zerkam15-report --output into a folder it may not write: the old file
// stays and the exit code is 1.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "report/report_fixtures.h"

namespace zk::report {
namespace {

// Runs the binary against a valid data file while the output's folder is read-only, so the only
// thing that can fail is creating the temporary file beside the old report.
TEST(ReportOutputFilePosix, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder, whatever its mode";
    test::TempDir data;
    test::writeDataFile(data.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    test::TempDir target;
    const std::string output = target.path() + "eredmeny.txt";
    std::FILE* file = std::fopen(output.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("the last good report\n", file);
    std::fclose(file);
    // Mode 0500 still lets the folder be listed and entered, but no entry can be added; the old
    // file itself stays writable, so a fallback to writing it in place would show up in the last
    // check.
    ASSERT_EQ(::chmod(target.path().c_str(), 0500), 0);

    // The result is kept and checked only after the mode is back at 0700, because nothing in the
    // folder can be removed under 0500.
    const auto r = test::runBinary({"--output", output, data.path()});
    ::chmod(target.path().c_str(), 0700);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zerkam15-report: cannot create a temporary file for " + output + ": Permission denied\n");
    EXPECT_EQ(test::fileContents(output), "the last good report\n");
}

}  // namespace
}  // namespace zk::report
