// What each of the three programs writes to standard output, written to a
// full disk (/dev/full): the write error is told on standard error and the
// exit code is 1, never the 0 of a finished run.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace zk {
namespace {

struct FullDiskCase {
    std::string program;
    std::vector<std::string> args;
};

TEST(FullDisk, EveryOutputToAFullDiskIsReportedWithExitCode1) {
    const std::string demo = std::string(ZK_SOURCE_DIR) + "/examples/";
    const FullDiskCase cases[] = {
        {"zerkam15", {"--help"}},
        {"zerkam15", {"--version"}},
        {"zerkam15-datafile", {"--help"}},
        {"zerkam15-datafile", {"dump", demo + "15korvex.dat"}},
        {"zerkam15-report", {"--help"}},
        {"zerkam15-report", {"--version"}},
        {"zerkam15-report", {"--list", "overall", demo}},
        {"zerkam15-report", {"--format", "csv", demo}},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.program + " " + c.args[0]);
        const test::ProgramRun run = test::runProgramWritingTo(test::builtProgram(c.program), c.args, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.program + ": cannot write the output: " + std::strerror(ENOSPC) + "\n");
    }
}

}  // namespace
}  // namespace zk
