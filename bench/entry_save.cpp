// The entry program's save of a 30-team data file: the derived fields
// stored, the file compared with the disk, the backup and the data file
// each written to a temporary file and renamed. Once without flushing to
// the disk (the program's own time: under 1 ms wanted) and once with fsync
// of both files and of the folder, in $TMPDIR (or /tmp): the disk's time
// there. Each iteration changes one result, so that every save writes.
// And a save that merges its change onto another store's save (under 2 ms
// wanted).

#include <benchmark/benchmark.h>

#include <memory>

#include "entry/data_store.h"
#include "entry/derived_fields.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"

namespace {

void saveThirtyTeams(benchmark::State& state, bool flushToDisk) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    zk::entry::DataStore store(dir.path());
    if (!store.open().ok() || store.readOnly()) {
        state.SkipWithError("cannot open the data file");
        return;
    }
    zk::entry::SaveOptions options;
    options.flushToDisk = flushToDisk;
    std::uint16_t result = 0;
    for (auto _ : state) {
        store.document().team(1).days[2].tasksResult = ++result % 50;
        const zk::entry::SaveResult saved = store.save(options);
        if (!saved.ok()) {
            state.SkipWithError(saved.detail.c_str());
            return;
        }
    }
}

void BM_SaveThirtyTeamsWithoutFsync(benchmark::State& state) { saveThirtyTeams(state, false); }
void BM_SaveThirtyTeamsWithFsync(benchmark::State& state) { saveThirtyTeams(state, true); }

// The part of a save that is computing: the derived fields of 30 teams and
// the bytes over the file as read.
void BM_DerivedFieldsAndBytesOfThirtyTeams(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = zk::test::bytesOf(zk::test::thirtyTeams());
    zk::entry::DataDocument document = *zk::entry::DataDocument::fromBytes(bytes.data(), bytes.size());
    for (auto _ : state) {
        zk::entry::storeDerivedFields(document);
        benchmark::DoNotOptimize(document.bytes());
    }
}

// A save that merges: another store on the folder saves a change first
// (not timed), then this one's save of a change of its own reads the file
// again, merges field by field and writes, without fsync.
void BM_MergingSaveThirtyTeamsWithoutFsync(benchmark::State& state) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    zk::entry::DataStore mine(dir.path()), theirs(dir.path());
    mine.setStation("mine");
    theirs.setStation("theirs");
    if (!mine.open().ok() || !theirs.open().ok()) {
        state.SkipWithError("cannot open the data file");
        return;
    }
    zk::entry::SaveOptions options;
    options.flushToDisk = false;
    std::uint16_t result = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++result;
        theirs.document().team(2).days[1].testResult = result % 40;
        const zk::entry::SaveResult first = theirs.save(options);
        mine.document().team(1).days[2].tasksResult = result % 50;
        state.ResumeTiming();
        const zk::entry::SaveResult saved = mine.save(options);
        if (!first.ok() || !saved.ok()) {
            state.SkipWithError((first.detail + saved.detail).c_str());
            return;
        }
    }
}

BENCHMARK(BM_MergingSaveThirtyTeamsWithoutFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveThirtyTeamsWithoutFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveThirtyTeamsWithFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DerivedFieldsAndBytesOfThirtyTeams)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
