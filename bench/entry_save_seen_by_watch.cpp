// A save of the entry program as `zerkam15-report --watch --output FILE`
// sees it: the time from the rename that makes the new data file (the save's
// own step hook tells the moment) to FILE replaced by the report of it
// (FILE's inode and modification time polled every 0.2 ms, then its text
// compared with the one before). A 30-team data file in $TMPDIR (or /tmp),
// saved durably as the program saves it, one result changed each time so
// that the report changes too. A save renames its new file into place,
// which the report takes as a save that has ended: it reads it at once
// (the 200 ms quiet period is only for a writer that keeps the file open).
// Each iteration is one save; the counters give the median, the smallest
// and the largest time in ms.
//
// The same for `zerkam15-report --serve`: from the rename to the first
// answer to GET / (asked again and again on one keep-alive connection)
// with the new page. Aim: a median of at most 20 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "../tests/support/http_client.h"
#include "entry/data_store.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"

namespace {

using Clock = std::chrono::steady_clock;

struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_ino, st.st_mtim};
}

// zerkam15-report --watch in the background for as long as the object lives.
class Watcher {
public:
    Watcher(const std::string& dataDir, const std::string& output) {
        std::vector<std::string> argv = zk::test::commandLine(zk::test::builtProgram("zerkam15-report"),
                                                              {"--watch", "--quiet", "--output", output, dataDir});
        pid_ = ::fork();
        if (pid_ == 0) {
            const int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, STDIN_FILENO);
                ::dup2(devnull, STDOUT_FILENO);
            }
            std::vector<char*> args;
            for (auto& a : argv) args.push_back(a.data());
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    ~Watcher() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    bool started() const { return pid_ > 0; }
    bool running() {
        int status = 0;
        return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    pid_t pid_ = -1;
};

void BM_SaveSeenByReportWatch(benchmark::State& state) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    const std::string output = dir.path() + "eredmeny.txt";
    zk::entry::DataStore store(dir.path());
    if (!store.open().ok() || store.readOnly()) {
        state.SkipWithError("cannot open the data file");
        return;
    }
    Watcher watcher(dir.path(), output);
    const auto startDeadline = Clock::now() + std::chrono::seconds(30);
    while (!stampOf(output)) {
        if (!watcher.running() || Clock::now() > startDeadline) {
            state.SkipWithError("zerkam15-report --watch wrote no first report");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The watch is set up once the first report is there; a moment more for
    // a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    Clock::time_point renamed;
    zk::entry::SaveOptions options;
    options.stepHook = [&](zk::entry::SavedFile file, zk::files::AtomicWriteStep step, int) {
        if (file == zk::entry::SavedFile::DataFile && step == zk::files::AtomicWriteStep::Renamed) {
            renamed = Clock::now();
        }
        return true;
    };
    std::vector<double> millis;
    std::string before = zk::test::fileContents(output);
    std::uint16_t result = 0;
    for (auto _ : state) {
        const std::optional<FileStamp> stamp = stampOf(output);
        // Team 1's frame game result from 1 to 40 and round: every save
        // changes its total, so the overall ranking's text.
        store.document().team(1).frameGameResult = static_cast<std::uint16_t>(1 + result++ % 40);
        const zk::entry::SaveResult saved = store.save(options);
        if (!saved.ok()) {
            state.SkipWithError(saved.detail.c_str());
            return;
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            const std::optional<FileStamp> now = stampOf(output);
            if (now && !(stamp && *now == *stamp)) {
                const Clock::time_point seen = Clock::now();
                std::string after = zk::test::fileContents(output);
                if (after != before) {
                    const double ms = std::chrono::duration<double, std::milli>(seen - renamed).count();
                    state.SetIterationTime(ms / 1000.0);
                    millis.push_back(ms);
                    before = std::move(after);
                    break;
                }
            }
            if (Clock::now() > deadline) {
                state.SkipWithError("the report was not written again within 10 s of a save");
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The next save only after the watcher has settled: each one is
        // seen on its own, not folded into the one before.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    const std::size_t n = millis.size();
    state.counters["median_ms"] = n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
    state.counters["min_ms"] = millis.front();
    state.counters["max_ms"] = millis.back();
}

BENCHMARK(BM_SaveSeenByReportWatch)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_SaveSeenOnTheServedPage(benchmark::State& state) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
    zk::entry::DataStore store(dir.path());
    if (!store.open().ok() || store.readOnly()) {
        state.SkipWithError("cannot open the data file");
        return;
    }
    zk::test::RunningProgram server(zk::test::builtProgram("zerkam15-report"),
                                    {"--serve", "127.0.0.1:0", dir.path()});
    const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
    std::uint16_t port = 0;
    const auto startDeadline = Clock::now() + std::chrono::seconds(30);
    while (port == 0) {
        std::smatch match;
        const std::string err = server.err();
        if (std::regex_search(err, match, serving)) port = static_cast<std::uint16_t>(std::stoi(match[1]));
        if (Clock::now() > startDeadline || server.waitForExit(std::chrono::milliseconds(5))) {
            state.SkipWithError("zerkam15-report --serve did not start");
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    zk::test::HttpClient client(port);

    Clock::time_point renamed;
    zk::entry::SaveOptions options;
    options.stepHook = [&](zk::entry::SavedFile file, zk::files::AtomicWriteStep step, int) {
        if (file == zk::entry::SavedFile::DataFile && step == zk::files::AtomicWriteStep::Renamed) {
            renamed = Clock::now();
        }
        return true;
    };
    std::vector<double> millis;
    std::string before = client.get("/").body();
    std::uint16_t result = 0;
    for (auto _ : state) {
        store.document().team(1).frameGameResult = static_cast<std::uint16_t>(1 + result++ % 40);
        const zk::entry::SaveResult saved = store.save(options);
        if (!saved.ok()) {
            state.SkipWithError(saved.detail.c_str());
            return;
        }
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        for (;;) {
            std::string page = client.get("/").body();
            if (page != before) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - renamed).count();
                state.SetIterationTime(ms / 1000.0);
                millis.push_back(ms);
                before = std::move(page);
                break;
            }
            if (Clock::now() > deadline) {
                state.SkipWithError("the page did not change within 10 s of a save");
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    const std::size_t n = millis.size();
    state.counters["median_ms"] = n % 2 ? millis[n / 2] : (millis[n / 2 - 1] + millis[n / 2]) / 2;
    state.counters["min_ms"] = millis.front();
    state.counters["max_ms"] = millis.back();
}

BENCHMARK(BM_SaveSeenOnTheServedPage)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
