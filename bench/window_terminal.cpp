// Opening the main window (1, 1)-(80, 24) on the terminal console: the wall
// time against its 12 waits of 30 ms (360 ms), and the bytes sent to the
// terminal for it.
//
// Run without arguments, it starts itself in a fresh 80 x 25 tmux pane and
// prints the figures measured there. In the pane (--in-pane) it measures
// twice: drawing straight to the pane, and through a pseudo-terminal whose
// bytes are counted on their way to the pane.

#include <benchmark/benchmark.h>

#include "bench_in_pane.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "support/data_files.h"
#include "support/tmux_session.h"
#include "text/cp852_text.h"
#include "tui/terminal/terminal_console.h"
#include "tui/toolkit.h"

using namespace zk::literals;

namespace {

constexpr int OpeningWaitsMs = 12 * 30;

// Between two openings: the screen cleared and shown, then a pause long
// enough that the first frame's wait counts from its own start.
void clearBetweenOpenings(zk::TerminalConsole& console) {
    console.setColours(7, 0);
    console.clearScreen();
    console.wait(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void openMainWindow(zk::TerminalConsole& console, zk::Toolkit& tk, zk::Cp852View title) {
    tk.openWindow(1, 1, 80, 24, title);
    console.wait(0);  // the title, written after the last frame, reaches the terminal
}

void reportOvershoot(benchmark::State& state, double totalSeconds) {
    double perOpenMs = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["waits_ms"] = OpeningWaitsMs;
    state.counters["over_waits_ms"] = perOpenMs - OpeningWaitsMs;
}

void BM_OpenMainWindowInPane(benchmark::State& state) {
    zk::TerminalConsole console("zerkam15");
    zk::Toolkit tk(console);
    constexpr zk::Cp852View title = "Zerkam 15 kiértékelés (csak olvasás)"_cp852;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearBetweenOpenings(console);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        openMainWindow(console, tk, title);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportOvershoot(state, total);
}

// A pseudo-terminal in front of the pane: what the console writes to it is
// counted and passed on.
class CountingTerminal {
public:
    CountingTerminal() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
        pane_ = ::dup(STDOUT_FILENO);
        ::dup2(slave_, STDOUT_FILENO);
        forwarder_ = std::thread([this] {
            char buffer[65536];
            for (;;) {
                ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) break;
                bytes_ += static_cast<std::uint64_t>(n);
                for (ssize_t off = 0; off < n;) {
                    ssize_t w = ::write(pane_, buffer + off, static_cast<std::size_t>(n - off));
                    if (w <= 0) break;
                    off += w;
                }
            }
        });
    }
    ~CountingTerminal() {
        ::dup2(pane_, STDOUT_FILENO);
        ::close(slave_);  // the master reads EIO: the forwarder ends
        forwarder_.join();
        ::close(master_);
        ::close(pane_);
    }
    // Waits until the forwarder has taken everything written so far.
    std::uint64_t bytes() {
        for (int i = 0; i < 100; ++i) {
            int pending = 0;
            if (::ioctl(master_, FIONREAD, &pending) == 0 && pending == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return bytes_.load();
    }

private:
    int master_ = -1, slave_ = -1, pane_ = -1;
    std::atomic<std::uint64_t> bytes_{0};
    std::thread forwarder_;
};

void BM_OpenMainWindowCountingBytes(benchmark::State& state) {
    CountingTerminal terminal;
    std::uint64_t bytes = 0;
    double total = 0;
    {
        zk::TerminalConsole console("zerkam15");
        zk::Toolkit tk(console);
        constexpr zk::Cp852View title = "Zerkam 15 kiértékelés (csak olvasás)"_cp852;
        for (auto _ : state) {
            state.PauseTiming();
            clearBetweenOpenings(console);
            std::uint64_t before = terminal.bytes();
            state.ResumeTiming();
            auto start = std::chrono::steady_clock::now();
            openMainWindow(console, tk, title);
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            bytes += terminal.bytes() - before;
            state.ResumeTiming();
        }
    }
    reportOvershoot(state, total);
    state.counters["bytes_per_open"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_OpenMainWindowInPane)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenMainWindowCountingBytes)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

int runInPane(int argc, char** argv) { return zk::bench::runRegisteredBenchmarks(argc, argv); }

}  // namespace

int main(int argc, char** argv) { return zk::bench::mainInPane(argc, argv, runInPane); }
