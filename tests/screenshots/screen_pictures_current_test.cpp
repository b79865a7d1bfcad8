// The pictures of the screens in docs/screens are those the viewer draws
// now: zerkam15-screenshots draws them again from the demo competition into
// the build folder, and every file must match the committed one byte for
// byte, with no picture missing on either side.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/program_run.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> svgFilesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".svg") names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ScreenPictures, CommittedPicturesAreThoseTheViewerDrawsNow) {
    const fs::path committed = fs::path(ZK_SOURCE_DIR) / "docs" / "screens";
    const fs::path drawn = fs::path(ZK_BINARY_DIR) / "screens";
    fs::remove_all(drawn);
    const ProgramRun run = runProgramCapturing(builtProgram("zerkam15-screenshots"),
                                               {std::string(ZK_SOURCE_DIR) + "/examples/", drawn.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const std::string remedy = ": run `make screenshots` and commit docs/screens";
    const std::set<std::string> names = svgFilesIn(drawn);
    EXPECT_GE(names.size(), 4u);
    EXPECT_EQ(svgFilesIn(committed), names) << "the pictures in docs/screens are not those the program draws" << remedy;
    for (const std::string& name : names) {
        EXPECT_TRUE(fileContents((committed / name).string()) == fileContents((drawn / name).string()))
            << "docs/screens/" << name << " differs from " << (drawn / name).string() << remedy;
    }
}

}  // namespace
}  // namespace zk::test
