// Opening the main window on the Windows console under wine, in a fresh
// 80 x 25 tmux pane: runs the Windows build's bench_open_window.exe there
// and prints its table (each opening against its 360 ms of waits, and bare
// waits of 30 ms three ways), followed by the same bare waits timed here on
// Linux, so that what wine adds to a wait stands beside what the console
// adds to an opening.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/data_files.h"
#include "support/wine_session.h"
#include "timing_series.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Runs = 10;
constexpr int Frames = 12;
constexpr int FrameMs = 30;

}  // namespace

int main() {
    const zk::test::WineSetup setup{ZK_WINE, ZK_WINE_PREFIX};
    const std::string exe = zk::test::windowsBuildDir() + "/bench_open_window.exe";
    if (!std::filesystem::exists(exe)) {
        std::cerr << exe << " is not built (make bench-windows builds it)\n";
        return 1;
    }
    zk::test::TempDir dir;
    const std::string figures = dir.path() + "open_window.txt";
    try {
        zk::test::ensureWinePrefix(setup);
        auto pane = zk::test::runUnderWine(setup, exe, {zk::test::windowsPath(figures)});
        if (pane->exitStatus() != 0) {
            std::cerr << "bench_open_window.exe ended with " << *pane->exitStatus() << ":\n" << pane->screenText();
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::ifstream in(figures);
    std::stringstream table;
    table << in.rdbuf();
    std::cout << "Under wine in a tmux pane (bench_open_window.exe):\n" << table.str() << "\nOn Linux, here:\n";

    const double waits = Frames * FrameMs;
    std::vector<zk::bench::Series> linux;
    linux.push_back(zk::bench::timed("12 sleep_until deadlines (Linux)", waits, Runs, [] {
        auto deadline = Clock::now();
        for (int i = 0; i < Frames; ++i) std::this_thread::sleep_until(deadline += std::chrono::milliseconds(FrameMs));
    }));
    linux.push_back(zk::bench::timed("12 x sleep_for(30) (Linux)", waits, Runs, [] {
        for (int i = 0; i < Frames; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(FrameMs));
    }));
    zk::bench::printSeries(stdout, linux);
    return 0;
}
