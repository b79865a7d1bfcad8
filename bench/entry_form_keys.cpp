// The entry program's CPU per key in a form: whole sessions on the
// headless console over a 30-team file, the day-4 form of a team opened,
// then N rounds of three keys in it (Shift-Tab from the first field back
// to the last, the frame game; a digit typed over its value; Enter, which
// leaves the field with a new value, so that the competition as it would
// be saved is made, its derived values computed and the sheet's values
// drawn again, and goes on to the first field), then the form dropped and
// the program left. The session without
// form keys is the start-up, menus, animations and closing; the difference
// per key of the two is the form's own time per key (under 1 ms wanted).
// Rounds of Shift-Tab and Enter alone leave the field unchanged, so nothing
// is computed again: the difference per round of the two kinds of rounds is
// what the digit and the recomputing Enter cost beyond a plain Enter.
// The same with the folder's lock held by another program: the forms are
// read-only, and nothing is kept for an interruption (the form's values
// told to the keeper before every key read are the difference).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry/folder_lock.h"
#include "entry/forms/entry_program.h"
#include "support/data_files.h"
#include "support/key_scripts.h"
#include "support/sample_competitions.h"
#include "tui/headless_console.h"

namespace {

using zk::test::ext;

void daySession(benchmark::State& state, bool readOnly) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    // Read-only: a folder in the lock file's place, so that the lock cannot be taken.
    std::error_code made;
    if (readOnly && !std::filesystem::create_directory(std::filesystem::u8path(dir.path() + zk::entry::LockFileName), made)) {
        state.SkipWithError("the lock file's place could not be taken");
        return;
    }
    const int rounds = static_cast<int>(state.range(0));
    const bool recompute = state.range(1) != 0;
    std::vector<int> keys = {'x', ext(zk::key::Home)};
    for (int i = 1; i < 4; ++i) keys.push_back(ext(zk::key::Down));
    keys.push_back(zk::key::Enter);                            // day 4
    keys.insert(keys.end(), {ext(zk::key::Home), zk::key::Enter});  // the first team
    for (int i = 0; i < rounds; ++i) {
        keys.push_back(ext(zk::key::ShiftTab));
        if (recompute) keys.push_back('1' + i % 9);
        keys.push_back(zk::key::Enter);
    }
    keys.insert(keys.end(), {zk::key::Esc, 'n', zk::key::Esc, zk::key::Esc, 'x'});
    for (auto _ : state) {
        zk::HeadlessConsole console;
        zk::test::pushKeys(console, keys);
        zk::Toolkit toolkit(console);
        const zk::ProgramResult result = zk::entry::runEntryProgram(toolkit, {dir.path()});
        if (console.pendingKeys() != 0 || result.exitCode != 0) {
            state.SkipWithError("the session did not end as scripted");
            return;
        }
    }
    state.counters["form keys"] = (recompute ? 3.0 : 2.0) * rounds;
}

void BM_DayFormSession(benchmark::State& state) { daySession(state, false); }
void BM_DayFormSessionReadOnly(benchmark::State& state) { daySession(state, true); }

BENCHMARK(BM_DayFormSession)
    ->ArgNames({"rounds", "recompute"})
    ->Args({0, 1})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFormSessionReadOnly)
    ->ArgNames({"rounds", "recompute"})
    ->Args({0, 1})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
