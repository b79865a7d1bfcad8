// Another station's save as an open day form of zerkam15-entry shows it, in
// a real terminal: the program runs in an 80 x 25 tmux pane on a 30-team
// data file, standing in the first team's day 1 form (on its finish time),
// and a save made here through zk::entry::DataStore under another station's
// name changes that team's start time. Each iteration is one save, timed
// from the rename that makes the new data file (the save's own step hook
// tells the moment) to the pane showing the new start time (read with
// capture-pane again and again, a few milliseconds a look). The program
// looks at the file every 250 ms while its keyboard rests, so a save is
// seen at most that long after it, plus the time to read the file, merge
// the team's fields into the form and draw them. Between two saves a drawn
// pause of 0 to 1 s (four of the program's looks), so that the saves fall
// at every point between two looks, as a judge's saves do: a fixed pause
// would meet the looks at one point only. Aim: everything within 1 s.
// The counters give the median, the 95th percentile, the smallest and the
// largest time in ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "entry/data_store.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "support/texts.h"
#include "support/tmux_session.h"
#include "text/cp852.h"

namespace {

using Clock = std::chrono::steady_clock;

// The 1-based column where text (UTF-8) starts on a row of the pane.
std::optional<int> columnOf(zk::test::TmuxSession& pane, int row, const std::string& text) {
    const std::string line = pane.screen()[static_cast<std::size_t>(row - 1)];
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return std::nullopt;
    return zk::test::utf8Length(std::string_view(line).substr(0, at)) + 1;
}

// The team of the document with the name the form's title shows.
int teamNamed(const zk::entry::DataDocument& document, const std::string& utf8Name) {
    for (int t = 1; t <= document.teamCount(); ++t) {
        if (zk::cp852::toUtf8(document.team(t).teamName.text()) == utf8Name) return t;
    }
    return 0;
}

// Of times sorted, by nearest rank.
double percentile(const std::vector<double>& sorted, double p) {
    const std::size_t rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void BM_OthersSaveShownInAnOpenForm(benchmark::State& state) {
    if (!zk::test::TmuxSession::available()) {
        state.SkipWithError("tmux is not installed");
        return;
    }
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    zk::test::TmuxSession pane(zk::test::commandLine(zk::test::builtProgram("zerkam15-entry"),
                                                     {"--station", "cél", dir.path()}));
    // The title box, the day menu's first row, the team menu's first row.
    bool ready = pane.waitFor("2002.07.29.") && pane.waitStable();
    pane.sendKeys("Enter");
    ready = ready && pane.waitFor("Versenynap") && pane.waitStable();
    pane.sendKeys({"Home", "Enter"});
    ready = ready && pane.waitFor("Csapat ═") && pane.waitStable();
    pane.sendKeys({"Home", "Enter"});
    ready = ready && pane.waitFor(" (1. nap) ") && pane.waitStable();
    // Off the start time: the form stands on the finish time.
    pane.sendKeys("Enter");
    ready = ready && pane.waitInputRead() && pane.waitStable();
    if (!ready) {
        state.SkipWithError(("the day form did not open:\n" + pane.screenText()).c_str());
        return;
    }
    const std::string title = pane.screen()[1];
    const std::size_t titleEnd = title.find(" (1. nap) ");
    const std::size_t titleStart = title.rfind("═ ", titleEnd);
    const std::optional<int> startLabel = columnOf(pane, 4, "Rajtidő:");
    if (titleStart == std::string::npos || !startLabel) {
        state.SkipWithError(("no start time in the day form:\n" + pane.screenText()).c_str());
        return;
    }
    const std::string teamName = title.substr(titleStart + 4, titleEnd - titleStart - 4);
    // The label is 10 wide, then a blank.
    const int startColumn = *startLabel + 11;

    zk::entry::DataStore store(dir.path());
    store.setStation("rajt");
    if (!store.open().ok() || store.readOnly()) {
        state.SkipWithError("cannot open the data file");
        return;
    }
    const int team = teamNamed(store.document(), teamName);
    if (team == 0) {
        state.SkipWithError(("no team " + teamName + " in the data file").c_str());
        return;
    }

    Clock::time_point renamed;
    zk::entry::SaveOptions options;
    options.stepHook = [&](zk::entry::SavedFile file, zk::files::AtomicWriteStep step, int) {
        if (file == zk::entry::SavedFile::DataFile && step == zk::files::AtomicWriteStep::Renamed) {
            renamed = Clock::now();
        }
        return true;
    };
    std::mt19937 draw(15);
    std::uniform_int_distribution<int> pauseMs(0, 999);
    std::vector<double> millis;
    int second = 0;
    for (auto _ : state) {
        // 10:00:01, 10:00:02, ...: a start time the form has not shown.
        ++second;
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", 10 + second / 3600, second / 60 % 60, second % 60);
        const std::string startTime = text;
        store.document().team(team).days[1].startTime = zk::Cp852View::fromBytes(startTime);
        const zk::entry::SaveResult saved = store.save(options);
        if (!saved.ok()) {
            state.SkipWithError(saved.detail.c_str());
            return;
        }
        const auto deadline = renamed + std::chrono::seconds(10);
        while (pane.text(startColumn, 4, 8) != startTime) {
            if (Clock::now() > deadline) {
                state.SkipWithError(("the form did not show the start time within 10 s of a save:\n" +
                                     pane.screenText())
                                        .c_str());
                return;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - renamed).count();
        state.SetIterationTime(ms / 1000.0);
        millis.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(draw)));
    }
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    const std::size_t n = millis.size();
    state.counters["median_ms"] = n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
    state.counters["p95_ms"] = percentile(millis, 0.95);
    state.counters["min_ms"] = millis.front();
    state.counters["max_ms"] = millis.back();
}

BENCHMARK(BM_OthersSaveShownInAnOpenForm)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
