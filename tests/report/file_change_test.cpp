// The notices of a changed data file, from a real file: the system's own
// (inotify on Linux) and polling, which Windows uses and Linux falls back to.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "report/file_change.h"
#include "support/data_files.h"

namespace zk::report {
namespace {

using namespace std::chrono_literals;

void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

struct ChangeStep {
    std::string name;
    std::function<void(const std::string& dir)> act;
};

// Each step is noticed, and once it is, the file is quiet again. Another
// file in the folder is no change of the watched one.
void expectEveryStepNoticed(const std::function<std::unique_ptr<ChangeSource>(const std::string&)>& watch) {
    test::TempDir dir;
    const std::string path = dir.path() + "15korvex.dat";
    writeFile(path, "first");
    const std::unique_ptr<ChangeSource> changes = watch(path);
    EXPECT_EQ(changes->waitForChange(150ms), ChangeWait::Quiet);
    writeFile(dir.path() + "other.txt", "not watched");
    EXPECT_EQ(changes->waitForChange(150ms), ChangeWait::Quiet);

    const ChangeStep steps[] = {
        {"rewritten, longer", [](const std::string& d) { writeFile(d + "15korvex.dat", "second, longer"); }},
        {"rewritten, as long", [](const std::string& d) { writeFile(d + "15korvex.dat", "third, longer!"); }},
        {"replaced by a rename",
         [](const std::string& d) {
             writeFile(d + "new", "fourth");
             std::filesystem::rename(d + "new", d + "15korvex.dat");
         }},
        {"removed", [](const std::string& d) { std::filesystem::remove(d + "15korvex.dat"); }},
        {"made again", [](const std::string& d) { writeFile(d + "15korvex.dat", "fifth"); }},
    };
    for (const ChangeStep& step : steps) {
        SCOPED_TRACE(step.name);
        // Polling sees a rewrite by its time stamp, which a file system may
        // keep in coarse steps.
        std::this_thread::sleep_for(20ms);
        step.act(dir.path());
        const ChangeWait seen = changes->waitForChange(5s);
        EXPECT_TRUE(seen == ChangeWait::Changed || seen == ChangeWait::Saved);
        // The events of one step may come as several notices.
        ChangeWait after = seen;
        for (int k = 0; k < 20 && (after == ChangeWait::Changed || after == ChangeWait::Saved); ++k) {
            after = changes->waitForChange(150ms);
        }
        EXPECT_EQ(after, ChangeWait::Quiet);
    }
}

TEST(FileChange, TheSystemsNoticesFollowEveryWayOfSaving) { expectEveryStepNoticed(watchFileChanges); }

#if defined(__linux__) || defined(_WIN32)
// The notices until the file is quiet again, the last of them first.
ChangeWait lastNotice(ChangeSource& changes) {
    ChangeWait last = ChangeWait::Quiet;
    for (int k = 0; k < 20; ++k) {
        const ChangeWait seen = changes.waitForChange(150ms);
        if (seen == ChangeWait::Quiet) break;
        last = seen;
    }
    return last;
}
#endif

#ifdef __linux__
// inotify tells when a save has ended: a whole file renamed into place, a
// file closed after writing; a writer that keeps it open has not ended.
TEST(FileChange, TheSystemTellsWhenASaveHasEnded) {
    test::TempDir dir;
    const std::string path = dir.path() + "15korvex.dat";
    writeFile(path, "first");
    const std::unique_ptr<ChangeSource> changes = watchFileChanges(path);
    writeFile(dir.path() + "new", "renamed");
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Quiet);  // another name
    std::filesystem::rename(dir.path() + "new", path);
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Saved);
    writeFile(path, "written and closed");
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Saved);

    std::FILE* open = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(open, nullptr);
    std::fputs("still", open);
    std::fflush(open);
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Changed);
    std::fclose(open);
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Saved);
}
#endif

#ifdef _WIN32
// What ReadDirectoryChangesW tells: a whole file renamed into place has
// ended its save; a write is a change, since Windows tells of no close.
TEST(FileChange, TheSystemTellsOfAFileRenamedIntoPlace) {
    test::TempDir dir;
    const std::string path = dir.path() + "15korvex.dat";
    writeFile(path, "first");
    const std::unique_ptr<ChangeSource> changes = watchFileChanges(path);
    writeFile(dir.path() + "new", "renamed");
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Quiet);  // another name
    std::filesystem::rename(dir.path() + "new", path);
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Saved);
    writeFile(path, "written");
    EXPECT_EQ(lastNotice(*changes), ChangeWait::Changed);
}
#endif

TEST(FileChange, PollingFollowsEveryWayOfSaving) {
    expectEveryStepNoticed([](const std::string& path) { return std::make_unique<PollingChangeSource>(path, 20ms); });
}

// The folder removed and made again: the file is still followed.
TEST(FileChange, AFolderRemovedAndMadeAgainIsFollowed) {
    test::TempDir dir;
    const std::string folder = dir.path() + "adat/";
    std::filesystem::create_directory(folder);
    writeFile(folder + "15korvex.dat", "first");
    const std::unique_ptr<ChangeSource> changes = watchFileChanges(folder + "15korvex.dat");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(changes->waitForChange(5s), ChangeWait::Changed);
    while (changes->waitForChange(150ms) == ChangeWait::Changed) {
    }
    std::filesystem::create_directory(folder);
    writeFile(folder + "15korvex.dat", "again");
    EXPECT_EQ(changes->waitForChange(5s), ChangeWait::Changed);
}

TEST(FileChange, AQuietWaitLastsItsTime) {
    test::TempDir dir;
    writeFile(dir.path() + "15korvex.dat", "bytes");
    const std::unique_ptr<ChangeSource> changes = watchFileChanges(dir.path() + "15korvex.dat");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(changes->waitForChange(150ms), ChangeWait::Quiet);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
}

}  // namespace
}  // namespace zk::report
