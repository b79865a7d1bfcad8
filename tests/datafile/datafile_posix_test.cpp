// zerkam15-datafile and what is no data file on POSIX: a FIFO and devices
// are refused before any byte is read (none can hold the tool), and a
// kernel file that tells a length of 0 but gives bytes without end is read
// only to that length.

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "support/data_files.h"
#include "support/program_run.h"

namespace zk {
namespace {

struct NotAFile {
    const char* command;
    std::string path;
    int exitCode;
    const char* message;
};

TEST(DatafilePosix, WhatIsNoRegularFileIsRefusedAndEndlessFilesEnd) {
    test::TempDir dir;
    const std::string fifo = dir.path() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const NotAFile cases[] = {
        {"check", fifo, 2, "not a regular file"},
        {"dump", fifo, 1, "not a regular file"},
        {"check", "/dev/zero", 2, "not a regular file"},
        {"dump", "/dev/zero", 1, "not a regular file"},
        {"dump", "/proc/self/pagemap", 1, "0 bytes is not a whole number of 511-byte records"},
    };
    const std::string tool = test::builtProgram("zerkam15-datafile");
    for (const NotAFile& c : cases) {
        const test::ProgramRun run = test::runProgramCapturing(tool, {c.command, c.path});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.command << " " << c.path << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.command << " " << c.path << ": " << run.err;
    }
    // check of the kernel file: a length of 0, no record 0.
    const test::ProgramRun pagemap = test::runProgramCapturing(tool, {"check", "/proc/self/pagemap"});
    EXPECT_EQ(pagemap.exitCode, 1) << pagemap.err;
    EXPECT_NE(pagemap.out.find("file: 0 bytes, no whole record 0"), std::string::npos) << pagemap.out;
}

}  // namespace
}  // namespace zk
