// zerkam15-report --serve under load: the real program on the 30-team
// sample on loopback, 100 clients at once each asking for pages one after
// the other on its own keep-alive connection. Reported per page: requests
// per second, the median and the 99th-percentile latency, and the server's
// peak resident memory (VmHWM of /proc/PID/status) after the load. Aims:
// p99 under 5 ms, peak memory under 16 MiB.
//
// `bench_serve --write-sample DIR` only writes the 30-team sample's data
// file into DIR, for scripts/bench-serve.sh (`make bench-serve`), which
// sets the server beside nginx under wrk.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "../tests/support/http_client.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Server {
    zk::test::TempDir data;
    std::unique_ptr<zk::test::RunningProgram> program;
    std::uint16_t port = 0;
};

Server& server() {
    static Server s;
    if (!s.program) {
        zk::test::writeDataFileBytes(s.data.path(), zk::test::bytesOf(zk::test::thirtyTeams()));
        s.program = std::make_unique<zk::test::RunningProgram>(
            zk::test::builtProgram("zerkam15-report"),
            std::vector<std::string>{"--serve", "127.0.0.1:0", s.data.path()});
    }
    const std::regex serving("serving http://127\\.0\\.0\\.1:([0-9]+)/");
    for (int tries = 0; s.port == 0 && tries < 2000; ++tries) {
        std::smatch match;
        const std::string err = s.program->err();
        if (std::regex_search(err, match, serving)) s.port = static_cast<std::uint16_t>(std::stoi(match[1]));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return s;
}

// kB of a line of /proc/PID/status ("VmHWM:", "VmRSS:").
double statusKiB(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size()));
    }
    return 0;
}

void BM_HundredClients(benchmark::State& state, const char* path) {
    Server& s = server();
    if (s.port == 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    constexpr int kClients = 100;
    const int perClient = static_cast<int>(state.range(0));
    std::vector<double> latencies;
    std::size_t bytes = 0;
    double seconds = 0;
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> each(kClients);
        std::vector<std::size_t> sizes(kClients);
        std::vector<int> failed(kClients);
        std::vector<std::thread> clients;
        const auto start = Clock::now();
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                try {
                    zk::test::HttpClient client(s.port);
                    for (int r = 0; r < perClient; ++r) {
                        const auto asked = Clock::now();
                        const auto response = client.get(path);
                        each[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                        if (response.result() != boost::beast::http::status::ok) ++failed[c];
                        sizes[c] += response.body().size();
                    }
                } catch (const std::exception&) {
                    ++failed[c];
                }
            });
        }
        for (auto& t : clients) t.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        for (int c = 0; c < kClients; ++c) {
            latencies.insert(latencies.end(), each[c].begin(), each[c].end());
            bytes += sizes[c];
            failures += failed[c];
        }
    }
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies.empty() ? 0 : latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    state.counters["req/s"] = static_cast<double>(latencies.size()) / seconds;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = at(1.0);
    state.counters["page_KiB"] = latencies.empty() ? 0 : static_cast<double>(bytes) / latencies.size() / 1024;
    state.counters["failures"] = failures;
    state.counters["server_VmHWM_MiB"] = statusKiB(s.program->pid(), "VmHWM:") / 1024;
    state.counters["server_VmRSS_MiB"] = statusKiB(s.program->pid(), "VmRSS:") / 1024;
}

BENCHMARK_CAPTURE(BM_HundredClients, results_page, "/")->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HundredClients, board, "/board")->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HundredClients, team_page, "/csapat/7")->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_HundredClients, csv, "/eredmeny.csv")->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-sample") {
        zk::test::writeDataFileBytes(argv[2], zk::test::bytesOf(zk::test::thirtyTeams()));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
