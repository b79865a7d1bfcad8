// The whole viewer under wine against the same on Linux, each in a fresh
// 80 x 25 tmux pane driven the same way: the scripted session through every
// screen (the tour of the whole-program tests) against the sum of the waits
// it asks for, and the closing box's key to the end of the process against
// the waits of the box closing, which shows what ending a process costs.
//
// The keys and the waits come from the same session run first on the
// headless console. Each run waits for the title box, then types the whole
// script ahead, key after key (a lone Esc is followed by a pause of 30 ms:
// wine's console reads Esc and the next key arriving together as Alt and
// that key), and ends when the program's exit status is there. The wall time
// counts from the first key, so the title box's own waits are left out of
// the target.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/tmux_session.h"
#include "support/wine_session.h"
#include "text/cp852.h"
#include "tour_script.h"
#include "tui/console.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;
using zk::test::TmuxSession;

const std::string kDemo = ZK_SOURCE_DIR "/examples/";
const zk::test::WineSetup kWine{ZK_WINE, ZK_WINE_PREFIX};

// A key as tmux sends it: a key name, or text typed as UTF-8.
struct PaneKey {
    std::string value;
    bool typed;
};

std::vector<PaneKey> paneKeys(const std::vector<int>& codes) {
    auto extended = [](int scan) -> std::string {
        switch (scan) {
            case zk::key::Up: return "Up";
            case zk::key::Down: return "Down";
            case zk::key::Left: return "Left";
            case zk::key::Right: return "Right";
            case zk::key::Home: return "Home";
            case zk::key::End: return "End";
            case zk::key::PgUp: return "PageUp";
            case zk::key::PgDn: return "PageDown";
            case zk::key::Ins: return "IC";
            case zk::key::Del: return "DC";
            case zk::key::F1: return "F1";
            default: break;
        }
        throw std::runtime_error("no tmux key for scan code " + std::to_string(scan));
    };
    std::vector<PaneKey> keys;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (code == zk::key::Extended && i + 1 < codes.size()) {
            keys.push_back({extended(codes[++i]), false});
        } else if (code == zk::key::Enter) {
            keys.push_back({"Enter", false});
        } else if (code == zk::key::Esc) {
            keys.push_back({"Escape", false});
        } else if (code == zk::key::Backspace) {
            keys.push_back({"BSpace", false});
        } else if (code == zk::key::Tab) {
            keys.push_back({"Tab", false});
        } else {
            keys.push_back({zk::cp852::toUtf8(zk::Cp852View::fromBytes(std::string(1, static_cast<char>(code)))), true});
        }
    }
    return keys;
}

// One of the two viewers: how it starts in a pane and how keys reach it.
struct Viewer {
    bool underWine;

    std::unique_ptr<TmuxSession> start() const {
        if (underWine) {
            return zk::test::startUnderWine(kWine, zk::test::windowsBuildDir() + "/zerkam15.exe",
                                            {zk::test::windowsPath(kDemo)}, "2002.07.29.");
        }
        auto s = std::make_unique<TmuxSession>(std::vector<std::string>{ZK_BINARY_DIR "/zerkam15", kDemo});
        if (!s->waitFor("2002.07.29.") || !s->waitStable()) throw std::runtime_error("no title box");
        return s;
    }
    void send(TmuxSession& s, const PaneKey& key) const {
        if (key.typed) {
            s.sendLiteral(key.value);
        } else if (underWine) {
            zk::test::sendKeyToWine(s, key.value);
        } else {
            s.sendKeys(key.value);
        }
        if (key.value == "Escape") std::this_thread::sleep_for(Millis(30));
    }
};

// From now until the exit status is there, in milliseconds; -1 when the
// program did not end with 0 within the timeout.
double millisToExit(TmuxSession& s, Clock::time_point start, Millis timeout) {
    const auto end = start + timeout;
    while (Clock::now() < end) {
        if (auto rc = s.exitStatus()) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            return *rc == 0 ? ms : -1;
        }
        std::this_thread::sleep_for(Millis(1));
    }
    return -1;
}

void reportAgainst(benchmark::State& state, double wallMs, double waitsMs) {
    const double n = static_cast<double>(state.iterations());
    state.counters["waits_ms"] = waitsMs;
    state.counters["wall_ms"] = wallMs / n;
    state.counters["over_waits_ms"] = wallMs / n - waitsMs;
    state.counters["over_waits_pct"] = (wallMs / n - waitsMs) * 100.0 / waitsMs;
}

void sessionThroughEveryScreen(benchmark::State& state, Viewer viewer) {
    const zk::bench::Script script = zk::bench::headlessTour(kDemo);
    const std::vector<PaneKey> keys = paneKeys(script.codes);
    const double waits = static_cast<double>(script.waitsMs - script.waitsBeforeFirstKeyMs);
    double wall = 0, typing = 0;
    for (auto _ : state) {
        auto s = viewer.start();
        const auto start = Clock::now();
        for (const PaneKey& key : keys) viewer.send(*s, key);
        typing += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double ms = millisToExit(*s, start, Millis(2 * script.waitsMs + 30000));
        if (ms < 0) {
            state.SkipWithError(("the session did not end with 0:\n" + s->screenText()).c_str());
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        wall += ms;
    }
    reportAgainst(state, wall, waits);
    state.counters["keys"] = static_cast<double>(keys.size());
    state.counters["waits"] = script.waitCount;
    state.counters["typing_ms"] = typing / static_cast<double>(state.iterations());
}

void closingKeyToExit(benchmark::State& state, Viewer viewer) {
    const zk::bench::Script script = zk::bench::headlessTour(kDemo);
    double wall = 0;
    for (auto _ : state) {
        auto s = viewer.start();
        viewer.send(*s, {"Enter", false});
        if (!s->waitFor(" Versenynap ") || !s->waitStable()) {
            state.SkipWithError("no day menu");
            return;
        }
        viewer.send(*s, {"Escape", false});
        if (!s->waitStable(Millis(5000), Millis(300))) {
            state.SkipWithError("no closing box");
            return;
        }
        const auto start = Clock::now();
        viewer.send(*s, {"Enter", false});
        const double ms = millisToExit(*s, start, Millis(10000));
        if (ms < 0) {
            state.SkipWithError("the program did not end with 0");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        wall += ms;
    }
    reportAgainst(state, wall, static_cast<double>(script.waitsAfterLastKeyMs));
}

void BM_SessionUnderWine(benchmark::State& state) { sessionThroughEveryScreen(state, {true}); }
void BM_SessionOnLinux(benchmark::State& state) { sessionThroughEveryScreen(state, {false}); }
void BM_ClosingKeyToExitUnderWine(benchmark::State& state) { closingKeyToExit(state, {true}); }
void BM_ClosingKeyToExitOnLinux(benchmark::State& state) { closingKeyToExit(state, {false}); }

BENCHMARK(BM_SessionUnderWine)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SessionOnLinux)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ClosingKeyToExitUnderWine)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ClosingKeyToExitOnLinux)->Iterations(5)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    zk::test::ensureWinePrefix(kWine);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
