// The whole program on a real terminal: zerkam15 on the demo competition, a
// scripted session through every screen (the tour of the whole-program
// tests), its wall time against the sum of the waits it asked for, its CPU
// time per key, the bytes it wrote to the terminal and in how many write()
// calls.
//
// The keys and the waits come from the same session run first on the
// headless console, whose virtual clock adds up every wait exactly. The real
// program then runs on a pseudo-terminal in front of a tmux pane: every byte
// it writes is counted and passed on to the pane, and the whole key script is
// typed ahead as soon as the program has set up the terminal, so that the
// wall time holds no waiting for keys, only the program's own waits and work.
//
// Run without arguments, it starts itself in a fresh 80 x 25 tmux pane and
// prints the figures measured there (--in-pane runs in the current terminal).

#include <benchmark/benchmark.h>

#include "bench_in_pane.h"
#include "tour_script.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "support/data_files.h"
#include "support/tmux_session.h"
#include "tui/console.h"
#include "text/cp852.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::string kProgram = ZK_BINARY_DIR "/zerkam15";
const std::string kDemo = ZK_SOURCE_DIR "/examples/";

// A terminfo string of the terminal in TERM (defined at the end of the file,
// away from the macros of <term.h>).
std::string terminfoString(const char* capability);

using zk::bench::Script;

// What a terminal sends for each key press of the script.
std::vector<std::string> terminalKeys(const std::vector<int>& codes) {
    auto extended = [](int scan) -> std::string {
        switch (scan) {
            case zk::key::Up: return terminfoString("kcuu1");
            case zk::key::Down: return terminfoString("kcud1");
            case zk::key::Left: return terminfoString("kcub1");
            case zk::key::Right: return terminfoString("kcuf1");
            case zk::key::Home: return terminfoString("khome");
            case zk::key::End: return terminfoString("kend");
            case zk::key::PgUp: return terminfoString("kpp");
            case zk::key::PgDn: return terminfoString("knp");
            case zk::key::Ins: return terminfoString("kich1");
            case zk::key::Del: return terminfoString("kdch1");
            case zk::key::F1: return terminfoString("kf1");
            default: break;
        }
        throw std::runtime_error("no terminal key for scan code " + std::to_string(scan));
    };
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        std::string bytes;
        if (code == zk::key::Extended && i + 1 < codes.size()) {
            bytes = extended(codes[++i]);
        } else if (code == zk::key::Enter) {
            bytes = "\r";
        } else if (code >= 0x80) {
            bytes = zk::cp852::toUtf8(zk::Cp852View::fromBytes(std::string(1, static_cast<char>(code))));
        } else {
            bytes = std::string(1, static_cast<char>(code));
        }
        if (bytes.empty()) throw std::runtime_error("the terminal has no string for a key of the script");
        keys.push_back(bytes);
    }
    return keys;
}

struct SessionFigures {
    double wallMs = 0;
    double cpuMs = 0;
    std::uint64_t bytes = 0;
    std::uint64_t writes = 0;  // write() calls of the program
    int exitCode = -1;
};

// The write() calls a process has made (its syscw in /proc), read while it
// is a zombie: 0 when they cannot be read.
std::uint64_t writeCallsOf(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "syscw:") return value;
    }
    return 0;
}

double millis(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}

void writeAll(int fd, const std::string& bytes) {
    for (std::size_t off = 0; off < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("write failed");
        off += static_cast<std::size_t>(n);
    }
}

// One run of the real program on a pseudo-terminal whose output is counted
// and passed on to this process's terminal.
SessionFigures runOnTerminal(const std::string& typed, std::chrono::milliseconds timeout) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1, slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, STDIN_FILENO);
        ::dup2(slave, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
        ::close(master);
        ::close(slave);
        ::execl(kProgram.c_str(), kProgram.c_str(), kDemo.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::atomic<std::uint64_t> bytes{0};
    std::thread forwarder([&] {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // EIO: the program and every other holder of the terminal are gone
            bytes += static_cast<std::uint64_t>(n);
            for (ssize_t off = 0; off < n;) {
                ssize_t w = ::write(STDOUT_FILENO, buffer + off, static_cast<std::size_t>(n - off));
                if (w <= 0) break;
                off += w;
            }
        }
    });
    // Typed before the program has left canonical mode, the keys would be
    // edited and echoed by the line discipline.
    for (int i = 0; i < 5000; ++i) {
        termios modes{};
        if (::tcgetattr(slave, &modes) == 0 && (modes.c_lflag & ICANON) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(slave);
    writeAll(master, typed);
    // A session that goes astray waits for keys for ever: it is ended (the
    // child is not reaped before the watchdog has given up, so the pid is
    // still this one).
    std::mutex mutex;
    std::condition_variable ended;
    bool reaped = false;
    bool killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, timeout, [&] { return reaped; })) {
            killed = true;
            ::kill(pid, SIGKILL);
        }
    });
    // Ended but not reaped yet: its counters are still there.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    const std::uint64_t writes = writeCallsOf(pid);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto end = Clock::now();
    {
        std::lock_guard lock(mutex);
        reaped = true;
    }
    ended.notify_one();
    watchdog.join();
    forwarder.join();
    ::close(master);
    SessionFigures figures;
    figures.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    figures.cpuMs = millis(usage.ru_utime) + millis(usage.ru_stime);
    figures.bytes = bytes.load();
    figures.writes = writes;
    figures.exitCode = WIFEXITED(status) && !killed ? WEXITSTATUS(status) : -1;
    return figures;
}

void BM_SessionThroughEveryScreen(benchmark::State& state) {
    const Script script = zk::bench::headlessTour(kDemo);
    const std::vector<std::string> keys = terminalKeys(script.codes);
    std::string typed;
    for (const auto& k : keys) typed += k;
    double wall = 0, cpu = 0, bytes = 0, writes = 0;
    for (auto _ : state) {
        const SessionFigures run = runOnTerminal(typed, std::chrono::milliseconds(2 * script.waitsMs + 30000));
        if (run.exitCode != 0) {
            state.SkipWithError(("zerkam15 ended with " + std::to_string(run.exitCode) + " or did not end").c_str());
            return;
        }
        state.SetIterationTime(run.wallMs / 1000.0);
        wall += run.wallMs;
        cpu += run.cpuMs;
        bytes += static_cast<double>(run.bytes);
        writes += static_cast<double>(run.writes);
        // The terminal settles before the next session.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const double n = static_cast<double>(state.iterations());
    const double waits = static_cast<double>(script.waitsMs);
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["waits_ms"] = waits;
    state.counters["wall_ms"] = wall / n;
    state.counters["over_waits_pct"] = (wall / n - waits) * 100.0 / waits;
    state.counters["cpu_ms"] = cpu / n;
    state.counters["cpu_ms_per_key"] = cpu / n / static_cast<double>(keys.size());
    state.counters["bytes"] = bytes / n;
    state.counters["bytes_per_key"] = bytes / n / static_cast<double>(keys.size());
    state.counters["writes"] = writes / n;
    state.counters["writes_per_key"] = writes / n / static_cast<double>(keys.size());
    state.counters["bytes_per_write"] = writes > 0 ? bytes / writes : 0;
}

BENCHMARK(BM_SessionThroughEveryScreen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

int runInPane(int argc, char** argv) {
    if (::access(kProgram.c_str(), X_OK) != 0) {
        std::cerr << kProgram << " is not built\n";
        return 1;
    }
    return zk::bench::runRegisteredBenchmarks(argc, argv);
}

}  // namespace

int main(int argc, char** argv) { return zk::bench::mainInPane(argc, argv, runInPane); }

// Last: <term.h> defines macros named after every capability.
#include "tui/terminal/curses_wide.h"
#include <ncursesw/term.h>

namespace {

std::string terminfoString(const char* capability) {
    static const bool loaded = [] {
        int error = 0;
        return ::setupterm(nullptr, STDOUT_FILENO, &error) == OK;
    }();
    if (!loaded) return {};
    const char* value = ::tigetstr(capability);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

}  // namespace
