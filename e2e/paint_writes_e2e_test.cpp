// Each paint of zerkam15 reaches the terminal in one write() call, so that a
// screen (a frame of an animation) arrives whole, over a slow link too.
//
// The viewer runs on a pseudo-terminal of the test's own, whose output a
// thread drains; the kernel counts the program's read() and write() calls
// (syscr and syscw in /proc/<pid>/io). A key is typed while the program
// waits for the keyboard; once it has read the key and waits for the
// keyboard again (blocked in read() on its standard input, as
// /proc/<pid>/syscall shows), the paint of that key is complete and its
// write() calls are counted.

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "screen_checks.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

struct CallCounts {
    std::uint64_t reads = 0;
    std::uint64_t writes = 0;
};

// The program on a pseudo-terminal of 80 x 25.
class PtyProgram {
public:
    explicit PtyProgram(const std::vector<std::string>& argv) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        int slave = -1;
        if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::dup2(slave, STDERR_FILENO);
            ::close(master_);
            ::close(slave);
            ::setenv("TERM", "tmux-256color", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::unsetenv("LC_ALL");
            ::unsetenv("ESCDELAY");
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(slave);
        reader_ = std::thread([this] {
            char buffer[65536];
            for (;;) {
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // EIO: the program has ended
                received_ += static_cast<std::uint64_t>(n);
            }
        });
    }

    ~PtyProgram() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(master_);  // ends the reader's read
        reader_.join();
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    void type(const std::string& bytes) {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            throw std::runtime_error("typing failed");
        }
    }

    CallCounts calls() const {
        std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
        CallCounts counts;
        std::string name;
        std::uint64_t value = 0;
        while (io >> name >> value) {
            if (name == "syscr:") counts.reads = value;
            if (name == "syscw:") counts.writes = value;
        }
        return counts;
    }

    // Blocked in read() on its standard input: read is system call 0 on
    // x86-64 and 63 on aarch64; the first argument is the descriptor.
    bool waitingForKeys() const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
        std::string number, fd;
        if (!(file >> number >> fd)) return false;
#if defined(__aarch64__)
        const char* readCall = "63";
#else
        const char* readCall = "0";
#endif
        return number == readCall && fd == "0x0";
    }

    // Until the program has read more than `readsBefore` times and waits
    // for the keyboard again.
    bool awaitKeyRead(std::uint64_t readsBefore, Millis timeout = Millis(10000)) const {
        const auto end = Clock::now() + timeout;
        while (Clock::now() < end) {
            if (calls().reads > readsBefore && waitingForKeys()) return true;
            std::this_thread::sleep_for(Millis(1));
        }
        return false;
    }

    std::uint64_t received() const { return received_.load(); }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    std::thread reader_;
    std::atomic<std::uint64_t> received_{0};
};

// The escape sequences of the keys as a terminal in its keypad mode sends
// them (tmux-256color).
const std::string kDown = "\x1bOB";
const std::string kUp = "\x1bOA";
const std::string kEnd = "\x1b[4~";
const std::string kHome = "\x1b[1~";

TEST(PaintWritesE2E, EachKeyOfTheDayMenuReachesTheTerminalInOneWrite) {
#ifdef ZK_EMULATOR
    GTEST_SKIP() << "under an emulator the system calls seen are the emulator's";
#endif
    if (::access("/proc/self/syscall", R_OK) != 0) GTEST_SKIP() << "no /proc/<pid>/syscall here";
    PtyProgram viewer(zk::test::demoCommand());
    // The title box waits for its key; Enter opens the main window and its
    // day menu.
    ASSERT_TRUE(viewer.awaitKeyRead(0)) << "the title box did not wait for a key";
    CallCounts before = viewer.calls();
    viewer.type("\r");
    ASSERT_TRUE(viewer.awaitKeyRead(before.reads)) << "the day menu did not wait for a key";

    // Each move of the menu's bar is one paint: the bar's old and new rows.
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> moves = {{"Down", kDown}, {"Down", kDown}, {"Up", kUp},
                                     {"End", kEnd},   {"Home", kHome}, {"Down", kDown}};
    for (const Case& move : moves) {
        before = viewer.calls();
        const std::uint64_t receivedBefore = viewer.received();
        viewer.type(move.bytes);
        ASSERT_TRUE(viewer.awaitKeyRead(before.reads)) << move.name << " was not read";
        const CallCounts after = viewer.calls();
        EXPECT_EQ(after.writes - before.writes, 1u) << move.name;
        // The write reached the terminal (the reader may still be taking it).
        const auto end = Clock::now() + Millis(10000);
        while (viewer.received() == receivedBefore && Clock::now() < end) std::this_thread::sleep_for(Millis(1));
        EXPECT_GT(viewer.received(), receivedBefore) << move.name;
    }
}

}  // namespace
