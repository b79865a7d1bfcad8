// Writing a file on Windows (run under wine): a device name is refused
// with the name the user gave, nothing made beside it; a file is replaced
// whole, a folder is not, and the old file can be kept as the backup.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "files/atomic_file.h"
#include "support/data_files.h"
#include "support/program_run.h"

namespace zk::files {
namespace {

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST(AtomicFileWindows, ADeviceNameIsRefusedNamingTheFileGiven) {
    test::TempDir dir;
    const struct {
        std::string path;
        std::string device;
    } cases[] = {
        {"NUL", "NUL"},          {dir.path() + "nul.html", "NUL"}, {"COM1", "COM1"},
        {dir.path() + "aux.txt", "AUX"}, {"CON", "CON"},            {"CONOUT$", "CONOUT$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(c.path, "bytes", error));
        EXPECT_EQ(error, "cannot write " + c.path + ": " + c.device + " is a device name, and a device cannot be the output");
    }
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(AtomicFileWindows, AFileIsReplacedAndAFolderIsNot) {
    test::TempDir dir;
    std::string error;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "a.txt", "first", error)) << error;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "a.txt", "second", error, {.backupSuffix = ".bak", .stepHook = {}})) << error;
    EXPECT_EQ(test::fileContents(dir.path() + "a.txt"), "second");
    EXPECT_EQ(test::fileContents(dir.path() + "a.txt.bak"), "first");
    std::filesystem::create_directory(dir.path() + "folder");
    EXPECT_FALSE(writeFileAtomically(dir.path() + "folder", "bytes", error));
    EXPECT_EQ(error, "cannot write " + dir.path() + "folder: it is a folder");
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"a.txt", "a.txt.bak", "folder"}));
}

// The real program says the same.
TEST(AtomicFileWindows, TheReportRefusesADeviceAsItsOutput) {
    const std::string demo = std::string(ZK_SOURCE_DIR) + "/examples/";
    for (const std::string output : {"NUL", "aux.txt"}) {
        const test::ProgramRun run = test::runProgramCapturing(test::builtProgram("zerkam15-report"), {"--output", output, demo});
        EXPECT_EQ(run.exitCode, 1);
        const std::string device = output == "NUL" ? "NUL" : "AUX";
        EXPECT_EQ(run.err, "zerkam15-report: cannot write " + output + ": " + device +
                               " is a device name, and a device cannot be the output\n");
    }
}

}  // namespace
}  // namespace zk::files
