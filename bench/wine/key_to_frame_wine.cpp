// From a key to the first change on the screen (key_to_frame.h) of the
// Windows viewer under wine, beside the same of the Linux viewer, each in a
// fresh 80 x 25 tmux pane on the demo competition's day menu.

#include "key_to_frame.h"

#include <stdexcept>

#include "support/tmux_session.h"
#include "support/wine_session.h"

namespace {

const std::string kDemo = ZK_SOURCE_DIR "/examples/";
const zk::test::WineSetup kWine{ZK_WINE, ZK_WINE_PREFIX};

void toDayMenu(zk::test::TmuxSession& pane, const zk::bench::SendKey& send) {
    send(pane, "Enter");
    if (!pane.waitFor("Versenynap") || !pane.waitStable()) throw std::runtime_error("no day menu");
}

void sendUnderWine(zk::test::TmuxSession& pane, const std::string& key) { zk::test::sendKeyToWine(pane, key); }
void sendOnLinux(zk::test::TmuxSession& pane, const std::string& key) { pane.sendKeys(key); }

void BM_KeyToFrameUnderWine(benchmark::State& state, const char* there, const char* back) {
    zk::bench::keyToFrame(
        state,
        [](const zk::test::TmuxOptions& options) {
            auto pane = zk::test::startUnderWine(kWine, zk::test::windowsBuildDir() + "/zerkam15.exe",
                                                 {zk::test::windowsPath(kDemo)}, "2002.07.29.", options);
            toDayMenu(*pane, sendUnderWine);
            return pane;
        },
        sendUnderWine, there, back);
}

void BM_KeyToFrameOnLinux(benchmark::State& state, const char* there, const char* back) {
    zk::bench::keyToFrame(
        state,
        [](const zk::test::TmuxOptions& options) {
            auto pane = std::make_unique<zk::test::TmuxSession>(
                std::vector<std::string>{ZK_BINARY_DIR "/zerkam15", kDemo}, options);
            if (!pane->waitFor("2002.07.29.") || !pane->waitStable()) throw std::runtime_error("no title box");
            toDayMenu(*pane, sendOnLinux);
            return pane;
        },
        sendOnLinux, there, back);
}

BENCHMARK_CAPTURE(BM_KeyToFrameUnderWine, down_up, "Down", "Up")
    ->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_KeyToFrameOnLinux, down_up, "Down", "Up")
    ->Iterations(40)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_KeyToFrameUnderWine, enter_escape, "Enter", "Escape")
    ->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_KeyToFrameOnLinux, enter_escape, "Enter", "Escape")
    ->Iterations(20)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    zk::test::ensureWinePrefix(kWine);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
