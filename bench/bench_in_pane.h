#pragma once
// For benchmarks of the real terminal: run without arguments, the benchmark
// starts itself in a fresh 80 x 25 tmux pane (--in-pane) and prints the
// figures measured there.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/data_files.h"
#include "support/tmux_session.h"

namespace zk::bench {

inline int runRegisteredBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int runSelfInTmuxPane(int argc, char** argv) {
    if (!zk::test::TmuxSession::available()) {
        std::cerr << "tmux is not installed; run this inside an 80 x 25 terminal with --in-pane\n";
        return 1;
    }
    zk::test::TempDir dir;
    const std::string results = dir.path() + "results.txt";
    std::vector<std::string> command = {"/proc/self/exe", "--in-pane", "--benchmark_out=" + results,
                                        "--benchmark_out_format=console"};
    std::vector<char> self(4096);
    ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n > 0) command[0] = std::string(self.data(), static_cast<std::size_t>(n));
    for (int i = 1; i < argc; ++i) command.emplace_back(argv[i]);
    zk::test::TmuxSession pane(command);
    auto rc = pane.waitExit(std::chrono::minutes(5));
    std::ifstream in(results);
    std::stringstream text;
    text << in.rdbuf();
    std::cout << text.str();
    if (!rc || *rc != 0) {
        std::cerr << "the run in tmux failed (" << (rc ? std::to_string(*rc) : "no exit") << "):\n"
                  << pane.screenText();
        return 1;
    }
    return 0;
}

// main of such a benchmark: inPane runs the benchmarks inside the pane.
template <typename InPane>
int mainInPane(int argc, char** argv, InPane inPane) {
    if (argc > 1 && std::strcmp(argv[1], "--in-pane") == 0) {
        argv[1] = argv[0];
        return inPane(argc - 1, argv + 1);
    }
    return runSelfInTmuxPane(argc, argv);
}

}  // namespace zk::bench
