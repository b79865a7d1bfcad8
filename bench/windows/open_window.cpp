// Opening the main window (1, 1)-(80, 24) on the Windows console: the wall
// time of each opening against its 12 waits of 30 ms (360 ms). Then 12 bare
// waits of 30 ms, three ways, to tell the drawing from the clock: the
// console's own wait (nothing new to paint), the sleep timer alone until
// deadlines 30 ms apart, and Sleep(30) as most programs would wait. And the
// time of a paint outside any wait, as before each key read.
//
// A plain timing program of the Windows build (no Google Benchmark there):
// the table goes to the file named by its argument, since the console is the
// program's screen while it runs. The Linux build's bench_window_wine runs it
// under wine in a tmux pane and prints the table.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "timing_series.h"
#include "text/cp852_text.h"
#include "tui/toolkit.h"
#include "tui/wincon/sleep_timer.h"
#include "tui/wincon/windows_console.h"

using namespace zk::literals;

namespace {

using Clock = std::chrono::steady_clock;
using zk::bench::Series;
using zk::bench::timed;

constexpr int Runs = 10;
constexpr int Frames = 12;
constexpr int FrameMs = 30;
constexpr double WaitsMs = Frames * FrameMs;

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "open_window.txt";
    std::vector<Series> all;
    {
        zk::WindowsConsole console("zerkam15");
        zk::Toolkit tk(console);
        constexpr zk::Cp852View title = "Zerkam 15 kiértékelés (csak olvasás)"_cp852;
        // Between two openings: the screen cleared and shown, then a pause
        // long enough that the first frame's wait counts from its own start.
        auto clear = [&] {
            console.setColours(7, 0);
            console.clearScreen();
            console.wait(0);
            Sleep(20);
        };
        all.push_back(timed("open main window (wine)", WaitsMs, Runs, [&] {
            tk.openWindow(1, 1, 80, 24, title);
            console.wait(0);  // the title, written after the last frame, reaches the screen
        }, clear));
        all.push_back(timed("12 console waits of 30 (wine)", WaitsMs, Runs, [&] {
            for (int i = 0; i < Frames; ++i) console.wait(FrameMs);
        }, [] { Sleep(20); }));
        // What a key read costs before it blocks: the screen painted with
        // one changed cell (a menu move changes a row or two).
        int n = 0;
        all.push_back(timed("100 paints of one changed cell", 0, Runs, [&] {
            for (int i = 0; i < 100; ++i) {
                console.gotoXY(40, 12);
                const std::string digit(1, static_cast<char>('0' + n++ % 10));
                console.write(zk::Cp852View::fromBytes(digit));
                console.wait(0);
            }
        }));
    }
    zk::wincon::SleepTimer timer;
    all.push_back(timed("12 sleep timer deadlines (wine)", WaitsMs, Runs, [&] {
        auto deadline = Clock::now();
        for (int i = 0; i < Frames; ++i) timer.sleepUntil(deadline += std::chrono::milliseconds(FrameMs));
    }));
    all.push_back(timed("12 x Sleep(30) (wine)", WaitsMs, Runs, [] {
        for (int i = 0; i < Frames; ++i) Sleep(FrameMs);
    }));
    if (std::FILE* out = std::fopen(path, "w")) {
        zk::bench::printSeries(out, all);
        std::fclose(out);
    }
    return 0;
}
