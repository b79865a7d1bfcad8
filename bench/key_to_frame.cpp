// From a key to the first change on the screen of the viewer on Linux, in a
// tmux pane (key_to_frame.h); bench/wine/key_to_frame_wine.cpp measures the
// Windows build under wine beside it.

#include "key_to_frame.h"

#include <stdexcept>

#include "support/tmux_session.h"

namespace {

const std::string kDemo = ZK_SOURCE_DIR "/examples/";

std::unique_ptr<zk::test::TmuxSession> startOnDayMenu(const zk::test::TmuxOptions& options) {
    auto pane =
        std::make_unique<zk::test::TmuxSession>(std::vector<std::string>{ZK_BINARY_DIR "/zerkam15", kDemo}, options);
    if (!pane->waitFor("2002.07.29.") || !pane->waitStable()) throw std::runtime_error("no title box");
    pane->sendKeys("Enter");
    if (!pane->waitFor("Versenynap") || !pane->waitStable()) throw std::runtime_error("no day menu");
    return pane;
}

void BM_KeyToFrameOnLinux(benchmark::State& state, const char* there, const char* back) {
    zk::bench::keyToFrame(
        state, startOnDayMenu, [](zk::test::TmuxSession& pane, const std::string& key) { pane.sendKeys(key); }, there,
        back);
}

BENCHMARK_CAPTURE(BM_KeyToFrameOnLinux, down_up, "Down", "Up")
    ->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_KeyToFrameOnLinux, enter_escape, "Enter", "Escape")
    ->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
