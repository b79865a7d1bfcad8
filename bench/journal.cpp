// The journal's cost per save: the entry of one changed result in a
// 30-team file (what changed, the records, the digests, the checksum) made
// and appended to a journal that grows as a competition's does, once
// without flushing (the program's own time) and once with fsync, in
// $TMPDIR (or /tmp): the disk's time there. Beside it, reading a journal of
// 200 such saves whole (the start's check after a crash, and history).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "journal/journal.h"
#include "journal/journal_file.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"

namespace {

// The file after each of a run of saves, one result changed each time.
struct Saves {
    std::vector<std::uint8_t> file = zk::test::bytesOf(zk::test::thirtyTeams());
    std::uint16_t result = 0;

    // The next file; before is the one it replaces.
    std::vector<std::uint8_t> next() {
        std::vector<std::uint8_t> after = file;
        zk::TeamRecord team;
        zk::decodeRecord(after.data() + zk::RecordSize, team);
        team.days[2].tasksResult = static_cast<std::uint16_t>(++result % 50);
        zk::encodeRecord(team, after.data() + zk::RecordSize);
        return after;
    }
};

std::string entryOf(const zk::journal::Tail& tail, const std::vector<std::uint8_t>& before,
                    const std::vector<std::uint8_t>& after) {
    zk::journal::SaveEntry entry;
    entry.time = "2027-01-03T09:00:00+01:00";
    entry.station = "biro@gep1";
    entry.before = &before;
    entry.after = &after;
    entry.changes = zk::journal::changesBetween(before, after);
    return zk::journal::saveLine(tail, entry);
}

void appendEntries(benchmark::State& state, bool durable) {
    zk::test::TempDir dir;
    const std::string path = dir.path() + zk::journal::JournalFileName;
    Saves saves;
    zk::journal::Tail tail;
    zk::journal::AppendOptions options;
    options.durable = durable;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> after = saves.next();
        const std::string line = entryOf(tail, saves.file, after);
        std::string error;
        if (!zk::journal::appendToJournal(path, line, options, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        bytes += line.size();
        // Where the next entry goes on, as the store keeps it.
        tail.any = true;
        ++tail.n;
        tail.sum = line.substr(line.size() - 67, 64);
        tail.fileAfter = zk::journal::digestOf(after);
        saves.file = std::move(after);
    }
    state.counters["bytes_per_entry"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

void BM_JournalEntryWithoutFsync(benchmark::State& state) { appendEntries(state, false); }
void BM_JournalEntryWithFsync(benchmark::State& state) { appendEntries(state, true); }

// Only making the entry: the changes, the records in base64, two digests
// of the file, the checksum.
void BM_JournalEntryMadeInMemory(benchmark::State& state) {
    Saves saves;
    const std::vector<std::uint8_t> after = saves.next();
    zk::journal::Tail tail;
    tail.any = true;
    tail.n = 7;
    tail.sum = std::string(64, 'a');
    tail.fileAfter = zk::journal::digestOf(saves.file);
    for (auto _ : state) benchmark::DoNotOptimize(entryOf(tail, saves.file, after));
}

void BM_JournalOf200SavesReadWhole(benchmark::State& state) {
    Saves saves;
    zk::journal::Tail tail;
    std::string text;
    for (int k = 0; k < 200; ++k) {
        std::vector<std::uint8_t> after = saves.next();
        text += entryOf(tail, saves.file, after);
        tail = zk::journal::tailOf(zk::journal::parseJournal(text.substr(text.rfind('\n', text.size() - 2) + 1)));
        tail.any = true;
        tail.n = k + 1;
        saves.file = std::move(after);
    }
    for (auto _ : state) benchmark::DoNotOptimize(zk::journal::parseJournal(text));
    state.counters["journal_bytes"] = static_cast<double>(text.size());
}

BENCHMARK(BM_JournalEntryWithoutFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalEntryWithFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalEntryMadeInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalOf200SavesReadWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
