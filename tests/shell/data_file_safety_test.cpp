// The data file is only ever read: after a whole session through every
// screen, with edits on the roster and the basic data, its bytes, times,
// inode and mode are as before, and it was never opened for writing (also
// when it is read-only in a read-only directory). A data-file path that is no
// regular readable file gets the "cannot open" path: the message on row 25,
// the closing box and exit code 0, without a hang.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "shell/command_line.h"
#include "shell/exit_codes.h"
#include "shell/console/program.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"
#include "support/session_keys.h"
#include "tui/headless_console.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

const char* const kCannotOpen = "Az adatállományt nem lehet megnyitni.";

std::vector<char> bytesOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

#ifndef _WIN32
struct FileState {
    std::vector<char> bytes;
    struct stat info {};
};

FileState stateOf(const std::string& path) {
    FileState s;
    s.bytes = bytesOfFile(path);
    EXPECT_EQ(::stat(path.c_str(), &s.info), 0) << path;
    return s;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What inotify saw of the data file and its directory while it watched.
class FileWatch {
public:
    FileWatch(const std::string& dir, const std::string& file) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        fileWatch_ = ::inotify_add_watch(fd_, file.c_str(), IN_ALL_EVENTS);
        dirWatch_ = ::inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
        EXPECT_GE(fileWatch_, 0);
        EXPECT_GE(dirWatch_, 0);
    }
    ~FileWatch() { ::close(fd_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // The event masks seen so far on the file and, separately, on the
    // directory.
    void collect(std::vector<std::uint32_t>& onFile, std::vector<std::uint32_t>& onDir) const {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                (event->wd == fileWatch_ ? onFile : onDir).push_back(event->mask);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    int fileWatch_ = -1;
    int dirWatch_ = -1;
};

#endif

struct Session {
    ProgramResult result;
    test::Tour tour;
    bool endedAtClosingBox = false;
    bool renamedTeamShown = false;  // the roster's edit in a later window title
    bool threw = false;
};

// The whole program on dir with the tour of every screen.
Session runTour(const std::string& dir) {
    Session s;
    HeadlessConsole con;
    Toolkit tk(con);
    con.beforeKeyRead = [&] {
        s.endedAtClosingBox = test::closingBoxUp(con);
        if (test::screenAt(con) == "team summary" && con.rowText(2).find("Javított") != std::string::npos) {
            s.renamedTeamShown = true;
        }
        if (s.tour.keysPushed() < 2000) s.tour.step(con, tk);
    };
    try {
        s.result = runProgram(tk, {dir});
    } catch (const KeysExhausted&) {
        s.threw = true;
    }
    return s;
}

#ifndef _WIN32
class DataFileSafety : public ::testing::TestWithParam<bool> {};

TEST_P(DataFileSafety, SessionThroughEveryScreenLeavesTheFileAsItWas) {
    const bool readOnly = GetParam();
    test::TempDir dir;
    const std::string path = test::writeDataFile(dir.path(), test::twelveTeams().record0, test::twelveTeams().teams);
    // An old modification time, so that any write would show in it.
    const timespec times[2] = {{1027900800, 0}, {1027900800, 0}};  // 2002-07-29
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    if (readOnly) {
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    }
    const FileState before = stateOf(path);
    ASSERT_FALSE(before.bytes.empty());

    std::vector<std::uint32_t> onFile, onDir;
    Session session;
    {
        FileWatch watch(dir.path(), path);
        session = runTour(dir.path());
        watch.collect(onFile, onDir);
    }
    const FileState after = stateOf(path);
    if (readOnly) ::chmod(dir.path().c_str(), 0755);  // so that the directory can be removed

    ASSERT_FALSE(session.threw) << "the session did not end";
    EXPECT_EQ(session.result.exitCode, 0);
    EXPECT_TRUE(session.endedAtClosingBox);
    for (const char* screen : {"day sheet", "day ranking", "overall ranking", "team summary", "roster", "basic data",
                               "basic data weights"}) {
        EXPECT_TRUE(session.tour.screensSeen().count(screen)) << "the session did not reach the " << screen;
    }
    EXPECT_EQ(session.tour.fieldsRetyped(), 4) << "roster name and captain, terrain, day 1's name";
    EXPECT_TRUE(session.renamedTeamShown) << "the roster's new name did not reach the overall sheet";

    EXPECT_TRUE(after.bytes == before.bytes) << "the bytes changed";
    EXPECT_TRUE(sameTime(after.info.st_mtim, before.info.st_mtim)) << "the modification time changed";
    EXPECT_TRUE(sameTime(after.info.st_ctim, before.info.st_ctim)) << "the status change time changed";
    EXPECT_EQ(after.info.st_ino, before.info.st_ino) << "the file was replaced";
    EXPECT_EQ(after.info.st_mode, before.info.st_mode);
    EXPECT_EQ(after.info.st_size, before.info.st_size);

    // Opened and closed for reading only, and nothing created, moved or
    // removed beside it.
    int closedAfterReading = 0;
    for (std::uint32_t mask : onFile) {
        EXPECT_EQ(mask & (IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF), 0u)
            << "event mask " << std::hex << mask;
        if (mask & IN_CLOSE_NOWRITE) ++closedAfterReading;
    }
    EXPECT_EQ(closedAfterReading, 1) << "the file is read exactly once";
    EXPECT_TRUE(onDir.empty()) << onDir.size() << " changes in the data directory";
}

INSTANTIATE_TEST_SUITE_P(WritableOrReadOnly, DataFileSafety, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ReadOnlyFileInReadOnlyDirectory" : "PlainFile"; });

#else
// On Windows: no inotify, inode numbers or POSIX modes; the bytes, the last
// write time and the read-only attribute of the file stand for them.
TEST(DataFileSafety, SessionThroughEveryScreenLeavesAReadOnlyFileAsItWas) {
    test::TempDir dir;
    const std::string path = test::writeDataFile(dir.path(), test::twelveTeams().record0, test::twelveTeams().teams);
    const auto oldTime = fs::last_write_time(path) - std::chrono::hours(24 * 365);
    fs::last_write_time(path, oldTime);
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::vector<char> before = bytesOfFile(path);
    ASSERT_FALSE(before.empty());

    const Session session = runTour(dir.path());
    const std::vector<char> after = bytesOfFile(path);
    const auto timeAfter = fs::last_write_time(path);
    const auto permsAfter = fs::status(path).permissions();
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);  // so that it can be removed

    ASSERT_FALSE(session.threw) << "the session did not end";
    EXPECT_EQ(session.result.exitCode, 0);
    EXPECT_TRUE(session.endedAtClosingBox);
    EXPECT_TRUE(session.tour.screensSeen().count("basic data weights")) << "the session did not reach every screen";
    EXPECT_EQ(session.tour.fieldsRetyped(), 4) << "roster name and captain, terrain, day 1's name";
    EXPECT_TRUE(after == before) << "the bytes changed";
    EXPECT_TRUE(timeAfter == oldTime) << "the last write time changed";
    EXPECT_EQ(permsAfter & fs::perms::owner_write, fs::perms::none) << "the file is writable now";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"15korvex.dat"}) << "something was created beside the file";
}
#endif

// --- Paths that are no data file -------------------------------------------

struct CannotOpenRun {
    ProgramResult result;
    int keyReads = 0;
    bool messageShown = false;
    bool closingBoxLast = false;
    std::string path;  // the data file looked for
};

CannotOpenRun runWithoutData(const std::string& dir) {
    CannotOpenRun run;
    run.path = dir + "15korvex.dat";
    HeadlessConsole con;
    for (int i = 0; i < 3; ++i) con.pushKey(' ');
    con.beforeKeyRead = [&] {
        ++run.keyReads;
        if (con.rowText(25).find(kCannotOpen) != std::string::npos) run.messageShown = true;
        run.closingBoxLast = test::closingBoxUp(con);
    };
    try {
        run.result = runProgram(con, {dir});
    } catch (const KeysExhausted&) {
        run.keyReads = -1;
    }
    return run;
}

void expectCannotOpenPath(const CannotOpenRun& run, const std::string& what) {
    // Title box, message, closing box: one key each.
    EXPECT_EQ(run.keyReads, 3) << what;
    EXPECT_TRUE(run.messageShown) << what;
    EXPECT_TRUE(run.closingBoxLast) << what;
    // A run that could not do its work: said on standard error once the
    // screen is given back, with the path tried and why it failed.
    EXPECT_EQ(run.result.exitCode, ExitFailed) << what;
    EXPECT_TRUE(run.result.report.empty()) << what << ": " << run.result.report;
    EXPECT_EQ(run.result.error.rfind("zerkam15: cannot open the data file " + run.path + ": ", 0), 0u)
        << what << ": " << run.result.error;
    EXPECT_GT(run.result.error.size(), ("zerkam15: cannot open the data file " + run.path + ": \n").size()) << what;
    EXPECT_EQ(run.result.error.back(), '\n') << what;
}

// Runs the program on dir in a thread; a run that has not ended after a few
// seconds is a hang: release() is then called to set it free (for instance by
// opening a FIFO's other end), and the test fails.
CannotOpenRun runWithDeadline(const std::string& dir, const std::function<void()>& release,
                              const std::string& what) {
    auto pending = std::async(std::launch::async, [&] { return runWithoutData(dir); });
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << what << ": the program hangs";
        release();
    }
    return pending.get();
}

struct SpecialPath {
    const char* what;
    // Makes dir + "15korvex.dat" into the special file; returns what frees a
    // reader held by it.
    std::function<std::function<void()>(const std::string& path)> make;
};

const std::vector<SpecialPath>& specialPaths() {
    static const std::vector<SpecialPath> paths{
        {"a directory",
         [](const std::string& p) {
             fs::create_directory(p);
             return std::function<void()>([] {});
         }},
#ifndef _WIN32
        {"a FIFO",
         [](const std::string& p) {
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             return std::function<void()>([p] {
                 int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
                 if (fd >= 0) ::close(fd);
             });
         }},
        {"a FIFO with a writer holding it open",
         [](const std::string& p) {
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             // The writer blocks until a reader comes; it writes one record
             // and holds the FIFO open, so a reader would wait for more.
             std::thread([p] {
                 // A reader that leaves at once makes the write fail with
                 // EPIPE; the signal that comes with it stays blocked here.
                 sigset_t pipeSignal;
                 sigemptyset(&pipeSignal);
                 sigaddset(&pipeSignal, SIGPIPE);
                 pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
                 int fd = ::open(p.c_str(), O_WRONLY);
                 if (fd < 0) return;
                 std::vector<char> record(511, 0);
                 (void)!::write(fd, record.data(), record.size());
                 std::this_thread::sleep_for(std::chrono::seconds(6));
                 ::close(fd);
             }).detach();
             return std::function<void()>([] {});
         }},
        {"a symbolic link to /dev/null",
         [](const std::string& p) {
             fs::create_symlink("/dev/null", p);
             return std::function<void()>([] {});
         }},
        {"a symbolic link to /dev/zero",
         [](const std::string& p) {
             fs::create_symlink("/dev/zero", p);
             return std::function<void()>([] {});
         }},
        {"a socket",
         [](const std::string& p) {
             // The socket's name stays in the directory after it is closed.
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << p;
             ::close(socket);
             return std::function<void()>([] {});
         }},
        {"a symbolic link that points at itself",
         [](const std::string& p) {
             fs::create_symlink(p, p);
             return std::function<void()>([] {});
         }},
        {"a dangling symbolic link",
         [](const std::string& p) {
             fs::create_symlink(p + ".missing", p);
             return std::function<void()>([] {});
         }},
#endif
    };
    return paths;
}

TEST(DataFilePath, NoRegularFileGetsTheCannotOpenPath) {
    for (const auto& special : specialPaths()) {
        test::TempDir dir;
        const std::string path = dir.path() + "15korvex.dat";
        auto release = special.make(path);
        expectCannotOpenPath(runWithDeadline(dir.path(), release, special.what), special.what);
    }
}

// A readable file that its reader may not open. Root opens any file, so
// then the run is made in a child process under the user nobody.
TEST(DataFilePath, UnreadableFileGetsTheCannotOpenPath) {
#ifdef _WIN32
    GTEST_SKIP() << "file modes, root and the user nobody are POSIX; Windows access lists are not set up here";
#else
    test::TempDir dir;
    const std::string path = test::writeDataFile(dir.path(), test::oneTeam().record0, test::oneTeam().teams);
    ASSERT_EQ(::chmod(path.c_str(), 0000), 0);
    if (::geteuid() != 0) {
        expectCannotOpenPath(runWithoutData(dir.path()), "an unreadable file");
        return;
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);  // nobody may look into it
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        // Make sure the test means something: the file is unreadable here.
        if (::open(path.c_str(), O_RDONLY) >= 0) ::_exit(3);
        const CannotOpenRun run = runWithoutData(dir.path());
        const bool ok = run.keyReads == 3 && run.messageShown && run.closingBoxLast &&
                        run.result.exitCode == ExitFailed &&
                        run.result.report.empty();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the run under nobody crashed";
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become nobody";
    ASSERT_NE(WEXITSTATUS(status), 3) << "nobody can read the file after all";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no cannot-open path for an unreadable file";
#endif
}

}  // namespace
}  // namespace zk
