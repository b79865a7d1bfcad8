#pragma once
// From a key to the first change it makes on the screen, seen from outside
// as a user sees it: the viewer in a fresh 80 x 25 tmux pane on the demo
// competition's day menu, a key sent with tmux send-keys, the pane captured
// (characters and colours) over and over until it differs from the
// capture before the key. Two keys take turns: Down and Up move the menu's
// bar, one paint each; Enter and Escape open the team menu (a window that
// opens in frames, of which the first is timed) and close it again.
//
// The figures say on which side the time goes: send_ms is send-keys itself
// (a tmux client run: the key has reached the pane when it returns);
// first_output_ms runs from the start of the send to the first byte the
// program (or wine's console for it) writes to the pane, seen as the pane's
// output log grows (tmux pipe-pane), which takes no tmux client run;
// capture_ms is one capture of the pane (the resolution of the polling);
// key_to_frame_ms the whole from the start of the send to the capture that
// first shows the change.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/data_files.h"
#include "support/tmux_session.h"

namespace zk::bench {

struct KeyToFrameFigures {
    double sendMs = 0;
    double firstOutputMs = 0;
    double captureMs = 0;  // the average of one capture
    double totalMs = 0;
    int captures = 0;
};

using SendKey = std::function<void(zk::test::TmuxSession&, const std::string&)>;

// The pane's characters and colours (the menu's bar is its colours).
inline std::string paneLook(zk::test::TmuxSession& pane) {
    std::string look;
    for (const auto& row : pane.cells()) {
        for (const auto& cell : row) {
            look += cell.text;
            look += static_cast<char>(cell.foreground + 2);
            look += static_cast<char>(cell.background + 2);
            look += static_cast<char>(cell.bold * 2 + cell.reverse);
        }
    }
    return look;
}

inline std::uintmax_t sizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// One key: false when the pane did not change within the timeout.
inline bool timeKeyToFrame(zk::test::TmuxSession& pane, const std::string& outputLog, const SendKey& send,
                           const std::string& key, KeyToFrameFigures& figures) {
    using Clock = std::chrono::steady_clock;
    const std::string before = paneLook(pane);
    const std::uintmax_t logged = sizeOf(outputLog);
    const auto start = Clock::now();
    send(pane, key);
    const auto sent = Clock::now();
    const auto end = sent + std::chrono::seconds(10);
    while (sizeOf(outputLog) == logged) {
        if (Clock::now() > end) return false;
    }
    const auto output = Clock::now();
    figures.firstOutputMs = std::chrono::duration<double, std::milli>(output - start).count();
    int captures = 0;
    for (;;) {
        const std::string now = paneLook(pane);
        ++captures;
        const auto seen = Clock::now();
        if (now != before) {
            figures.sendMs = std::chrono::duration<double, std::milli>(sent - start).count();
            figures.totalMs = std::chrono::duration<double, std::milli>(seen - start).count();
            figures.captureMs = std::chrono::duration<double, std::milli>(seen - output).count() / captures;
            figures.captures = captures;
            return true;
        }
        if (seen > end) return false;
    }
}

// The benchmark's loop over a viewer started on its day menu; each key is
// timed once the pane has stood still after the one before.
// `start` starts the viewer with the given pane options (the output log)
// and brings it to its day menu.
using StartViewer = std::function<std::unique_ptr<zk::test::TmuxSession>(const zk::test::TmuxOptions&)>;

inline void keyToFrame(benchmark::State& state, const StartViewer& start, const SendKey& send,
                       const std::string& there, const std::string& back) {
    zk::test::TempDir dir;
    zk::test::TmuxOptions options;
    options.outputLog = dir.path() + "pane-output";
    std::unique_ptr<zk::test::TmuxSession> pane;
    try {
        pane = start(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    double sendMs = 0, firstOutputMs = 0, captureMs = 0, totalMs = 0, captures = 0;
    bool down = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!pane->waitStable()) {
            state.SkipWithError("the pane did not stand still");
            return;
        }
        state.ResumeTiming();
        KeyToFrameFigures figures;
        if (!timeKeyToFrame(*pane, options.outputLog, send, down ? there : back, figures)) {
            state.SkipWithError(("the key changed nothing:\n" + pane->screenText()).c_str());
            return;
        }
        down = !down;
        state.SetIterationTime(figures.totalMs / 1000.0);
        sendMs += figures.sendMs;
        firstOutputMs += figures.firstOutputMs;
        captureMs += figures.captureMs;
        totalMs += figures.totalMs;
        captures += figures.captures;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["key_to_frame_ms"] = totalMs / n;
    state.counters["send_ms"] = sendMs / n;
    state.counters["first_output_ms"] = firstOutputMs / n;
    state.counters["capture_ms"] = captureMs / n;
    state.counters["captures"] = captures / n;
}

}  // namespace zk::bench
