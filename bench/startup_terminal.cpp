// Start-up of the real viewer on a pseudo-terminal: the time from launch to
// the first paint (the status line and the innermost frame of the title box)
// and to the finished title box (the program then waits for its key).

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <string>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct StartUpTimes {
    double firstPaintMs = -1;
    double titleBoxMs = -1;  // last byte before the output goes quiet
};

StartUpTimes launchOnce() {
    int master = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    const auto start = Clock::now();
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execl(ZK_BINARY_DIR "/zerkam15", "zerkam15", ZK_SOURCE_DIR "/examples/", static_cast<char*>(nullptr));
        _exit(127);
    }
    StartUpTimes times;
    std::string seen;
    auto lastByte = start;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        // Quiet for 100 ms after the first paint: the box is complete.
        if (poll(&p, 1, times.firstPaintMs < 0 ? 2000 : 100) <= 0) break;
        char buffer[4096];
        ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        lastByte = Clock::now();
        seen.append(buffer, static_cast<std::size_t>(n));
        if (times.firstPaintMs < 0 && seen.find("2002.07.29.") != std::string::npos) {
            times.firstPaintMs = std::chrono::duration<double, std::milli>(lastByte - start).count();
        }
    }
    times.titleBoxMs = std::chrono::duration<double, std::milli>(lastByte - start).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(master);
    return times;
}

void BM_LaunchToTitleBox(benchmark::State& state) {
    double firstPaint = 0, titleBox = 0;
    for (auto _ : state) {
        StartUpTimes t = launchOnce();
        firstPaint += t.firstPaintMs;
        titleBox += t.titleBoxMs;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["first_paint_ms"] = firstPaint / n;
    state.counters["title_box_done_ms"] = titleBox / n;
    state.counters["title_box_waits_ms"] = 4 * 30;
}
BENCHMARK(BM_LaunchToTitleBox)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
