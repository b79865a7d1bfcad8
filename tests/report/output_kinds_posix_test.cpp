// The real programs' output files by kind and by who runs them: zerkam15-report
// --output on a device, standard output, a FIFO, a link, a folder and a
// socket, as root and as an ordinary user (root may write where the user
// may not, which is where replacing a device went unnoticed); and every
// signal that ends a program, sent while the output's temporary file
// exists, ends it as it would have, with no temporary file left.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/atomic_file.h"
#include "report/report_fixtures.h"
#include "support/file_mode.h"
#include "support/test_time.h"

namespace zk::report {
namespace {

using namespace std::chrono_literals;

// Scaled by ZK_TEST_TIME_FACTOR (support/test_time.h).
const std::chrono::milliseconds kPatience = test::scaled(20s);
constexpr const char* kSetpriv = "/usr/bin/setpriv";

std::set<std::string> namesIn(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

mode_t kindOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

enum class User { AsItIs, Unprivileged };

// zerkam15-report with args, as it is or (when the tests run as root) as
// the user nobody.
test::ProgramRun runReportAs(User user, const std::vector<std::string>& args) {
    const std::string program = test::builtProgram("zerkam15-report");
    if (user == User::AsItIs) return test::runProgramCapturing(program, args);
    std::vector<std::string> words = {"--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& word : test::commandLine(program, args)) words.push_back(word);
    return test::runProgramCapturing(kSetpriv, words);
}

struct KindCase {
    std::string name;
    // Makes the output in dir and gives its name.
    std::function<std::string(const std::string& dir)> make;
    int exitCode;
    std::string error;  // after "zerkam15-report: cannot write NAME: "; "" with exit code 0
    bool reportOnStandardOutput;
    // What the output must still be (S_IFREG, S_IFCHR, ...).
    mode_t kindAfterwards;
};

class OutputKinds : public ::testing::TestWithParam<User> {
protected:
    void SetUp() override {
        if (GetParam() == User::Unprivileged) {
            if (::geteuid() != 0) GTEST_SKIP() << "runs as an ordinary user already";
            if (::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "no setpriv to run as another user";
        }
        test::writeDataFile(data.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
        // Readable and writable for the user nobody too.
        ::chmod(data.path().c_str(), 0755);
        ::chmod(target.path().c_str(), 0777);
        report = test::runBinary({data.path()}).out;
        ASSERT_FALSE(report.empty());
    }
    test::TempDir data;
    test::TempDir target;
    std::string report;
};

TEST_P(OutputKinds, EachKindIsWrittenAsItIsOrRefusedAndNeverReplaced) {
    const KindCase cases[] = {
        {"/dev/null", [](auto&) { return std::string("/dev/null"); }, 0, "", false, S_IFCHR},
        {"/dev/full", [](auto&) { return std::string("/dev/full"); }, 1, std::strerror(ENOSPC), false, S_IFCHR},
        {"/dev/stdout", [](auto&) { return std::string("/dev/stdout"); }, 0, "", true, S_IFLNK},
        {"a link to /dev/null",
         [](auto& dir) {
             std::filesystem::create_symlink("/dev/null", dir + "null.html");
             return dir + "null.html";
         },
         0, "", false, S_IFLNK},
        {"a folder",
         [](auto& dir) {
             std::filesystem::create_directory(dir + "out");
             return dir + "out";
         },
         1, "it is a folder", false, S_IFDIR},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = c.make(target.path());
        const std::set<std::string> before = namesIn(target.path());
        const auto r = runReportAs(GetParam(), {"--output", output, data.path()});
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err, c.error.empty() ? "" : "zerkam15-report: cannot write " + output + ": " + c.error + "\n");
        EXPECT_TRUE(r.out == (c.reportOnStandardOutput ? report : ""));
        EXPECT_EQ(kindOf(output), c.kindAfterwards);
        EXPECT_EQ(namesIn(target.path()), before);
    }
    EXPECT_EQ(kindOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
}

// The link a web server serves stays a link, and the file it points to is
// the new report.
TEST_P(OutputKinds, ALinkKeepsPointingAtTheFileThatIsNowCurrent) {
    test::TempDir served;
    ::chmod(served.path().c_str(), 0777);
    writeFile(served.path() + "real.html", "the old report\n");
    ::chmod((served.path() + "real.html").c_str(), 0666);
    std::filesystem::create_symlink(served.path() + "real.html", target.path() + "link.html");
    const auto r = runReportAs(GetParam(), {"--output", target.path() + "link.html", data.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(kindOf(target.path() + "link.html"), static_cast<mode_t>(S_IFLNK));
    EXPECT_TRUE(test::fileContents(served.path() + "real.html") == report);
    EXPECT_EQ(namesIn(served.path()), std::set<std::string>{"real.html"});
    EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"link.html"});
}

// A program waiting at a FIFO reads the report once, and the FIFO stays.
TEST_P(OutputKinds, AFifoGivesTheReportToItsReader) {
    const std::string fifo = target.path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ::chmod(fifo.c_str(), 0666);
    std::string read;
    std::thread reader([&] { read = test::fileContents(fifo); });
    const auto r = runReportAs(GetParam(), {"--output", fifo, data.path()});
    reader.join();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(read == report);
    EXPECT_EQ(kindOf(fifo), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(namesIn(target.path()), std::set<std::string>{"pipe"});
}

TEST_P(OutputKinds, ASocketIsRefusedAndStays) {
    const std::string path = target.path() + "sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const auto r = runReportAs(GetParam(), {"--output", path, data.path()});
    ::close(fd);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "zerkam15-report: cannot write " + path +
                         ": it is a socket, not a file or a device that can be written\n");
    EXPECT_EQ(kindOf(path), static_cast<mode_t>(S_IFSOCK));
}

// Where only root may write: a FIFO of root's alone and a folder closed to
// writing. The ordinary user is refused and the old file stays.
TEST_P(OutputKinds, WhatOnlyRootMayWriteIsRefusedToTheUserAndKept) {
    const std::string fifo = target.path() + "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::TempDir closed;
    const std::string file = closed.path() + "eredmeny.txt";
    writeFile(file, "the last good report\n");
    ::chmod(file.c_str(), 0666);
    const test::ModeForScope closedToWriting(closed.path(), 0555);
    ASSERT_TRUE(closedToWriting.ok());
    const bool privileged = GetParam() == User::AsItIs && ::geteuid() == 0;
    {
        SCOPED_TRACE("a FIFO only its owner may write");
        std::string read;
        std::thread reader;
        if (privileged) reader = std::thread([&] { read = test::fileContents(fifo); });
        const auto r = runReportAs(GetParam(), {"--output", fifo, data.path()});
        if (reader.joinable()) reader.join();
        EXPECT_EQ(r.exitCode, privileged ? 0 : 1);
        EXPECT_EQ(r.err, privileged ? "" : "zerkam15-report: cannot write " + fifo + ": Permission denied\n");
        EXPECT_TRUE(read == (privileged ? report : ""));
        EXPECT_EQ(kindOf(fifo), static_cast<mode_t>(S_IFIFO));
    }
    {
        SCOPED_TRACE("a file in a folder closed to writing");
        const auto r = runReportAs(GetParam(), {"--output", file, data.path()});
        EXPECT_EQ(r.exitCode, privileged ? 0 : 1);
        EXPECT_EQ(r.err, privileged ? "" : "zerkam15-report: cannot create a temporary file for " + file +
                                                ": Permission denied\n");
        EXPECT_TRUE(test::fileContents(file) == (privileged ? report : "the last good report\n"));
        EXPECT_EQ(namesIn(closed.path()), std::set<std::string>{"eredmeny.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(Users, OutputKinds, ::testing::Values(User::AsItIs, User::Unprivileged),
                         [](const auto& info) { return info.param == User::AsItIs ? "as_it_is" : "unprivileged"; });

// The environment variable of the test seam, set while a program starts.
class PausedWrites {
public:
    PausedWrites() { ::setenv(files::WritePauseVariable, "60000", 1); }
    ~PausedWrites() { ::unsetenv(files::WritePauseVariable); }
    PausedWrites(const PausedWrites&) = delete;
    PausedWrites& operator=(const PausedWrites&) = delete;
};

// Waits until the folder holds more than the names it held.
bool waitForATemporaryFile(const std::string& dir, std::size_t names) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (namesIn(dir).size() > names) return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

struct SignalCase {
    const char* name;
    int signal;
    bool written;  // the write finished before the signal acted; otherwise the old file stays
};

const SignalCase kSignals[] = {
    {"SIGHUP", SIGHUP, true},     {"SIGINT", SIGINT, true},       {"SIGQUIT", SIGQUIT, true},
    {"SIGPIPE", SIGPIPE, true},   {"SIGALRM", SIGALRM, true},     {"SIGTERM", SIGTERM, true},
    {"SIGUSR1", SIGUSR1, true},   {"SIGUSR2", SIGUSR2, true},     {"SIGXFSZ", SIGXFSZ, true},
    {"SIGXCPU", SIGXCPU, true},   {"SIGVTALRM", SIGVTALRM, true}, {"SIGPROF", SIGPROF, true},
    {"SIGABRT", SIGABRT, true},   {"SIGSEGV", SIGSEGV, false},    {"SIGBUS", SIGBUS, false},
    {"SIGRTMIN", SIGRTMIN, true},
};

class NoCoreFiles {
public:
    NoCoreFiles() {
        ::getrlimit(RLIMIT_CORE, &before_);
        const rlimit none{0, before_.rlim_max};
        ::setrlimit(RLIMIT_CORE, &none);
    }
    ~NoCoreFiles() { ::setrlimit(RLIMIT_CORE, &before_); }
    NoCoreFiles(const NoCoreFiles&) = delete;
    NoCoreFiles& operator=(const NoCoreFiles&) = delete;

private:
    rlimit before_{};
};

// AddressSanitizer handles the signals of a fault itself (a report, then
// exit code 1), so that a program built with it cannot show its own way out
// of a crash.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A program run with its write paused, the signal sent while the temporary
// file exists: the program dies of the signal, as it would have, after the
// write ended one way or the other.
void expectSignalEndsItCleanly(const SignalCase& c, const std::string& program, const std::vector<std::string>& args,
                               const std::string& dir, const std::string& output, const std::string& before,
                               const std::string& after) {
    SCOPED_TRACE(c.name);
    const std::size_t names = namesIn(dir).size();
    std::unique_ptr<test::RunningProgram> running;
    {
        // Started with the signal's own action, also where the tests run
        // with it ignored (the background jobs of a shell ignore SIGINT and
        // SIGQUIT), which the program would keep.
        const PausedWrites paused;
        struct sigaction byDefault {}, before {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(c.signal, &byDefault, &before);
        running = std::make_unique<test::RunningProgram>(program, args);
        ::sigaction(c.signal, &before, nullptr);
    }
    ASSERT_TRUE(waitForATemporaryFile(dir, names)) << running->err();
    running->signal(c.signal);
    EXPECT_EQ(running->waitForExit(kPatience), -1) << running->err();
    EXPECT_EQ(running->endingSignal(), c.signal);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{std::filesystem::path(output).filename().string()});
    EXPECT_TRUE(test::fileContents(output) == (c.written ? after : before));
}

TEST(OutputSignals, EverySignalThatEndsTheReportLeavesNoTemporaryFile) {
    const NoCoreFiles noCores;
    test::TempDir data;
    test::writeDataFile(data.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    const std::string report = test::runBinary({data.path()}).out;
    for (const SignalCase& c : kSignals) {
        // qemu-user takes the real-time signals and the signals of a fault
        // for its own work; an emulated program cannot be sent them as such.
        const bool emulatorsOwn = c.signal == SIGRTMIN || !c.written;
        if (!test::emulatorWords().empty() && emulatorsOwn) continue;
        if (kSanitized && !c.written) continue;  // AddressSanitizer takes the signals of a fault
        test::TempDir target;
        const std::string output = target.path() + "eredmeny.txt";
        writeFile(output, "the last good report\n");
        expectSignalEndsItCleanly(c, test::builtProgram("zerkam15-report"), {"--output", output, data.path()},
                                  target.path(), output, "the last good report\n", report);
    }
}

// Under --watch Ctrl-C, SIGTERM and SIGHUP end the watching with exit code 0
// (the watch tests); every other signal still ends it of itself, cleanly.
TEST(OutputSignals, ASignalDuringAWatchedWriteLeavesNoTemporaryFile) {
    const NoCoreFiles noCores;
    test::TempDir data;
    test::writeDataFile(data.path(), test::plainCompetitionRecord(), {test::namedTeam("Alfa")});
    const std::string report = test::runBinary({data.path()}).out;
    for (const SignalCase& c : {SignalCase{"SIGQUIT", SIGQUIT, true}, SignalCase{"SIGUSR1", SIGUSR1, true}}) {
        test::TempDir target;
        const std::string output = target.path() + "eredmeny.txt";
        expectSignalEndsItCleanly(c, test::builtProgram("zerkam15-report"),
                                  {"--watch", "--output", output, data.path()}, target.path(), output, "", report);
    }
}

TEST(OutputSignals, ASignalDuringABuiltDataFileLeavesNoTemporaryFile) {
    const NoCoreFiles noCores;
    const std::string demo = std::string(ZK_SOURCE_DIR) + "/examples/";
    const std::string built = test::fileContents(demo + "15korvex.dat");
    for (const SignalCase& c : {SignalCase{"SIGALRM", SIGALRM, true}, SignalCase{"SIGSEGV", SIGSEGV, false}}) {
        if (!test::emulatorWords().empty() && !c.written) continue;  // as above
        if (kSanitized && !c.written) continue;
        test::TempDir target;
        const std::string output = target.path() + "15korvex.dat";
        writeFile(output, "old");
        expectSignalEndsItCleanly(c, test::builtProgram("zerkam15-datafile"), {"build", demo + "demo.json", output},
                                  target.path(), output, "old", built);
    }
}

}  // namespace
}  // namespace zk::report
