// The ways out through a signal, each in a child process of its own on a
// pseudo-terminal: the reset bytes are written, the shell's terminal modes
// come back, and the child ends as the signal asks.

#include "tui/terminal/exit_signals.h"

#include "tui/interruption.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::string_view kReset = "\x1b[0m\x1b[?1049l";

// How the child ended: its exit code, or the signal that killed it.
struct Ending {
    int exitCode = -1;
    int killedBy = 0;
    bool operator==(const Ending&) const = default;
};

Ending exited(int code) { return {code, 0}; }
Ending killed(int signal) { return {-1, signal}; }

std::ostream& operator<<(std::ostream& out, const Ending& e) {
    return e.killedBy != 0 ? out << "killed by " << e.killedBy : out << "exit " << e.exitCode;
}

// A pseudo-terminal in the shell's modes (canonical, echo), whose slave
// side the child puts in raw mode as curses does.
class Pty {
public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ >= 0) ::tcgetattr(slave_, &shellModes_);
    }
    ~Pty() {
        if (slave_ >= 0) ::close(slave_);
        if (master_ >= 0) ::close(master_);
    }
    bool open() const { return slave_ >= 0; }
    int slave() const { return slave_; }
    const termios& shellModes() const { return shellModes_; }
    bool canonicalWithEcho() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return (now.c_lflag & ICANON) && (now.c_lflag & ECHO);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    termios shellModes_{};
};

struct ChildResult {
    Ending ending;
    std::string written;  // what reached the output
    bool terminalGivenBack = false;
};

// Runs `body` in a child with the signals armed (output to a pipe, the
// terminal modes of the pty's slave to be given back), then reports.
template <typename Body>
ChildResult runArmed(Body body, bool ignoreFirst = false, int ignored = 0) {
    ChildResult result;
    Pty pty;
    int out[2];
    if (!pty.open() || ::pipe(out) != 0) {
        ADD_FAILURE() << "no pty or pipe";
        return result;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (ignoreFirst) std::signal(ignored, SIG_IGN);
        termios raw = pty.shellModes();
        ::cfmakeraw(&raw);
        ::tcsetattr(pty.slave(), TCSANOW, &raw);
        zk::terminal::armExitSignals(out[1], pty.slave(), pty.shellModes(), kReset, -1);
        body();
        ::_exit(0);
    }
    ::close(out[1]);
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.written.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.ending = WIFSIGNALED(status) ? killed(WTERMSIG(status)) : exited(WEXITSTATUS(status));
    result.terminalGivenBack = pty.canonicalWithEcho();
    return result;
}

struct SignalCase {
    const char* name;
    int signal;
    Ending expected;
};

// Every signal whose default action ends a process (signal(7)).
const SignalCase kEveryEndingSignal[] = {
    {"SIGHUP", SIGHUP, exited(129)},        {"SIGINT", SIGINT, exited(130)},
    {"SIGQUIT", SIGQUIT, exited(131)},      {"SIGILL", SIGILL, killed(SIGILL)},
    {"SIGTRAP", SIGTRAP, killed(SIGTRAP)},  {"SIGABRT", SIGABRT, killed(SIGABRT)},
    {"SIGBUS", SIGBUS, killed(SIGBUS)},     {"SIGFPE", SIGFPE, killed(SIGFPE)},
    {"SIGUSR1", SIGUSR1, exited(138)},      {"SIGSEGV", SIGSEGV, killed(SIGSEGV)},
    {"SIGUSR2", SIGUSR2, exited(140)},      {"SIGPIPE", SIGPIPE, exited(141)},
    {"SIGALRM", SIGALRM, exited(142)},      {"SIGTERM", SIGTERM, exited(143)},
    {"SIGSTKFLT", SIGSTKFLT, exited(144)},  {"SIGXCPU", SIGXCPU, exited(152)},
    {"SIGXFSZ", SIGXFSZ, exited(153)},      {"SIGVTALRM", SIGVTALRM, exited(154)},
    {"SIGPROF", SIGPROF, exited(155)},      {"SIGIO", SIGIO, exited(157)},
    {"SIGPWR", SIGPWR, exited(158)},        {"SIGSYS", SIGSYS, killed(SIGSYS)},
};

TEST(ExitSignals, EverySignalThatEndsTheProgramGivesTheTerminalBackFirst) {
    for (const SignalCase& c : kEveryEndingSignal) {
        ChildResult r = runArmed([&c] { ::kill(::getpid(), c.signal); });
        EXPECT_EQ(r.ending, c.expected) << c.name;
        EXPECT_EQ(r.written, kReset) << c.name;
        EXPECT_TRUE(r.terminalGivenBack) << c.name;
    }
}

struct NothingToKeep : zk::InterruptionHandler {
    void interrupted(int) override {}
};

// While the program has something to keep, a hang-up, Ctrl-C from outside
// and a request to terminate are noted for the key loop and the program
// goes on (exit 50 here: it saw the signal noted), the terminal untouched;
// a second one ends it at once, as without a handler.
TEST(ExitSignals, WithSomethingToKeepTheThreeWaysOutWaitForTheKeyLoop) {
    for (const SignalCase& c : {SignalCase{"SIGHUP", SIGHUP, exited(129)}, SignalCase{"SIGINT", SIGINT, exited(130)},
                                SignalCase{"SIGTERM", SIGTERM, exited(143)}}) {
        ChildResult once = runArmed([&c] {
            NothingToKeep handler;
            const zk::InterruptionRegistration registration(handler);
            ::kill(::getpid(), c.signal);
            ::_exit(zk::terminal::deferredExitSignal() == c.signal ? 50 : 51);
        });
        EXPECT_EQ(once.ending, exited(50)) << c.name;
        EXPECT_EQ(once.written, "") << c.name;
        ChildResult twice = runArmed([&c] {
            NothingToKeep handler;
            const zk::InterruptionRegistration registration(handler);
            ::kill(::getpid(), c.signal);
            ::kill(::getpid(), c.signal);
            ::_exit(51);
        });
        EXPECT_EQ(twice.ending, c.expected) << c.name;
        EXPECT_EQ(twice.written, kReset) << c.name;
        EXPECT_TRUE(twice.terminalGivenBack) << c.name;
    }
    // Any other signal ends the program as before.
    ChildResult quit = runArmed([] {
        NothingToKeep handler;
        const zk::InterruptionRegistration registration(handler);
        ::kill(::getpid(), SIGQUIT);
        ::_exit(51);
    });
    EXPECT_EQ(quit.ending, exited(131));
    EXPECT_EQ(quit.written, kReset);
}

// Whether this system lets the signal be sent at all: qemu-user, which runs
// the tests of the aarch64 build, keeps the highest real-time signals for
// itself and refuses them. Sent to this thread while blocked, then taken
// back.
bool canBeSent(int signal) {
    sigset_t only, old;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_BLOCK, &only, &old);
    const bool sent = pthread_kill(pthread_self(), signal) == 0;
    if (sent) {
        const timespec none{};
        sigtimedwait(&only, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return sent;
}

TEST(ExitSignals, RealTimeSignalsEndWith128PlusTheirNumber) {
    std::string unsupported;
    for (int signal : {SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
        if (!canBeSent(signal)) {
            unsupported += " " + std::to_string(signal);
            continue;
        }
        ChildResult r = runArmed([signal] { ::kill(::getpid(), signal); });
        EXPECT_EQ(r.ending, exited(128 + signal)) << signal;
        EXPECT_EQ(r.written, kReset) << signal;
        EXPECT_TRUE(r.terminalGivenBack) << signal;
    }
    if (!unsupported.empty()) GTEST_SKIP() << "signals this system does not support:" << unsupported;
}

// abort(), as a failed assertion calls it: it tries its signal again after
// a handler that returns.
TEST(ExitSignals, AbortDiesOfItsSignalAfterTheTerminalIsBack) {
    ChildResult r = runArmed([] { std::abort(); });
    EXPECT_EQ(r.ending, killed(SIGABRT));
    EXPECT_EQ(r.written, kReset);
    EXPECT_TRUE(r.terminalGivenBack);
}

volatile int stopAtDepth = -1;

int deepen(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    if (depth == stopAtDepth) return 0;
    return deepen(depth + 1) + frame[0];
}

#if !defined(__SANITIZE_ADDRESS__)
// A real fault, not a signal sent. The handler has a stack of its own: a
// program whose stack ran out still gives its terminal back.
TEST(ExitSignals, AStackOverflowGivesTheTerminalBack) {
    ChildResult r = runArmed([] { std::exit(deepen(0)); });
    EXPECT_EQ(r.ending, killed(SIGSEGV));
    EXPECT_EQ(r.written, kReset);
    EXPECT_TRUE(r.terminalGivenBack);
}
#endif

// nohup and background jobs start a program with signals ignored.
TEST(ExitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    for (int signal : {SIGHUP, SIGINT, SIGPIPE}) {
        ChildResult r = runArmed([signal] { ::kill(::getpid(), signal); }, true, signal);
        EXPECT_EQ(r.ending, exited(0)) << signal;
        EXPECT_EQ(r.written, "") << signal;
    }
}

TEST(ExitSignals, DisarmedTheSignalsHaveTheirDefaultActionAgain) {
    ChildResult r = runArmed([] {
        zk::terminal::disarmExitSignals();
        ::kill(::getpid(), SIGUSR1);
    });
    EXPECT_EQ(r.ending, killed(SIGUSR1));
    EXPECT_EQ(r.written, "");
}

}  // namespace
