#include "tui/terminal/exit_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "tui/interruption.h"

namespace zk::terminal {
namespace {

constexpr std::array kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT};
constexpr std::array kExitCodeSignals = {
    SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
};

// Large enough for the handler and the kernel's signal frame.
constexpr std::size_t kHandlerStackSize = 64 * 1024;

// Read by the handlers; written only while the signals are blocked.
struct ExitState {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    int inputFd = -1;
    int speakerFd = -1;
    termios shellModes{};
    char resetBytes[256]{};
    std::size_t resetLength = 0;
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> installed{};
    stack_t previousStack{};
    bool stackInstalled = false;
};

ExitState state;

// A hang-up, Ctrl-C from outside or a request to terminate that came while
// the program had something to keep: its number, until the key loop takes
// it (0 for none).
volatile sig_atomic_t deferredSignal = 0;

bool deferrable(int signal) { return signal == SIGHUP || signal == SIGINT || signal == SIGTERM; }
alignas(16) char handlerStack[kHandlerStackSize];

void writeAll(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // a terminal that hung up takes nothing more
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void giveTerminalBack() {
    if (!state.armed) return;
    state.armed = 0;  // once, also when a second signal comes
    if (state.speakerFd >= 0) ::ioctl(state.speakerFd, KIOCSOUND, 0);
    writeAll(state.outputFd, state.resetBytes, state.resetLength);
    ::tcsetattr(state.inputFd, TCSANOW, &state.shellModes);
}

void onExitCodeSignal(int signal) {
    // Held back once for the key loop, which keeps what the program holds
    // and then ends it the same way; a second one ends the program at once
    // (a program stuck elsewhere still goes).
    if (deferrable(signal) && deferredSignal == 0 && interruptionHandlerRegistered()) {
        deferredSignal = signal;
        return;
    }
    giveTerminalBack();
    ::_exit(128 + signal);
}

// The default action, delivered as soon as the handler lets the signal
// through: a fault that returned would fault again anyway.
void onFaultSignal(int signal) {
    giveTerminalBack();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);  // not reached
}

template <typename Each>
void forEachSignal(Each each) {
    for (int s : kFaultSignals) each(s, true);
    for (int s : kExitCodeSignals) each(s, false);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) each(s, false);
}

sigset_t handledSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    forEachSignal([&set](int s, bool) { sigaddset(&set, s); });
    return set;
}

void installHandlerStack() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is there
    stack_t own{};
    own.ss_sp = handlerStack;
    own.ss_size = sizeof handlerStack;
    state.stackInstalled = ::sigaltstack(&own, &state.previousStack) == 0;
}

void removeHandlerStack() {
    if (!state.stackInstalled) return;
    ::sigaltstack(&state.previousStack, nullptr);
    state.stackInstalled = false;
}

}  // namespace

void armExitSignals(int outputFd, int inputFd, const termios& shellModes, std::string_view resetBytes,
                    int speakerFd) {
    const sigset_t set = handledSignalSet();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &set, &old);
    state.outputFd = outputFd;
    state.inputFd = inputFd;
    state.speakerFd = speakerFd;
    state.shellModes = shellModes;
    state.resetLength = std::min(resetBytes.size(), sizeof state.resetBytes);
    std::memcpy(state.resetBytes, resetBytes.data(), state.resetLength);
    if (std::none_of(state.installed.begin(), state.installed.end(), [](bool b) { return b; })) {
        installHandlerStack();
        forEachSignal([&set](int s, bool fault) {
            struct sigaction current {};
            if (::sigaction(s, nullptr, &current) != 0) return;
            if (!fault && current.sa_handler == SIG_IGN) return;
            struct sigaction action {};
            action.sa_handler = fault ? onFaultSignal : onExitCodeSignal;
            action.sa_mask = set;  // one way out at a time
            action.sa_flags = SA_ONSTACK;
            const auto i = static_cast<std::size_t>(s);
            state.installed[i] = ::sigaction(s, &action, &state.previous[i]) == 0;
        });
    }
    state.armed = 1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

int deferredExitSignal() { return deferredSignal; }

void disarmExitSignals() {
    const sigset_t set = handledSignalSet();
    sigset_t old;
    sigprocmask(SIG_BLOCK, &set, &old);
    for (std::size_t s = 0; s < state.installed.size(); ++s) {
        if (state.installed[s]) ::sigaction(static_cast<int>(s), &state.previous[s], nullptr);
        state.installed[s] = false;
    }
    removeHandlerStack();
    state.armed = 0;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace zk::terminal
