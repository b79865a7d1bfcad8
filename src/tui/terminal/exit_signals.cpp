#include "tui/terminal/exit_signals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zk::terminal {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// Read by the handler; written only while the signals are blocked.
struct ExitState {
    volatile sig_atomic_t armed = 0;
    int outputFd = -1;
    int inputFd = -1;
    int speakerFd = -1;
    termios shellModes{};
    char resetBytes[256]{};
    std::size_t resetLength = 0;
    std::array<struct sigaction, kSignals.size()> previous{};
};

ExitState state;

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

void onExitSignal(int signal) {
    if (state.armed) {
        if (state.speakerFd >= 0) ::ioctl(state.speakerFd, KIOCSOUND, 0);
        writeAll(state.outputFd, state.resetBytes, state.resetLength);
        ::tcsetattr(state.inputFd, TCSANOW, &state.shellModes);
    }
    ::_exit(128 + signal);
}

sigset_t exitSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals) sigaddset(&set, s);
    return set;
}

}  // namespace

void armExitSignals(int outputFd, int inputFd, const termios& shellModes, std::string_view resetBytes,
                    int speakerFd) {
    sigset_t set = exitSignalSet(), old;
    sigprocmask(SIG_BLOCK, &set, &old);
    state.outputFd = outputFd;
    state.inputFd = inputFd;
    state.speakerFd = speakerFd;
    state.shellModes = shellModes;
    state.resetLength = std::min(resetBytes.size(), sizeof state.resetBytes);
    std::memcpy(state.resetBytes, resetBytes.data(), state.resetLength);
    if (!state.armed) {
        struct sigaction action {};
        action.sa_handler = onExitSignal;
        action.sa_mask = set;  // one way out at a time
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &state.previous[i]);
    }
    state.armed = 1;
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

void disarmExitSignals() {
    sigset_t set = exitSignalSet(), old;
    sigprocmask(SIG_BLOCK, &set, &old);
    if (state.armed) {
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &state.previous[i], nullptr);
        state.armed = 0;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace zk::terminal
