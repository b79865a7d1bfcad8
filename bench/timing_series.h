#pragma once
// Repeated timings of one piece of work against the time it asks for, and
// their table: target, min, median, max and the median's excess in percent
// (none for work without a target).
// Plain C++, for the timing programs of both builds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zk::bench {

struct Series {
    std::string name;
    double targetMs;
    std::vector<double> ms;
};

// Runs `body` `runs` times, timing each run; `before` (untimed) first.
inline Series timed(const std::string& name, double targetMs, int runs, const std::function<void()>& body,
                    const std::function<void()>& before = [] {}) {
    using Clock = std::chrono::steady_clock;
    Series s{name, targetMs, {}};
    for (int i = 0; i < runs; ++i) {
        before();
        const auto start = Clock::now();
        body();
        s.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return s;
}

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline void printSeries(std::FILE* out, const std::vector<Series>& all) {
    std::fprintf(out, "%-34s %8s %8s %8s %8s %8s\n", "(ms)", "target", "min", "median", "max", "excess");
    for (const Series& s : all) {
        if (s.ms.empty()) continue;
        const double m = median(s.ms);
        std::fprintf(out, "%-34s %8.1f %8.2f %8.2f %8.2f", s.name.c_str(), s.targetMs,
                     *std::min_element(s.ms.begin(), s.ms.end()), m, *std::max_element(s.ms.begin(), s.ms.end()));
        if (s.targetMs > 0) {
            std::fprintf(out, " %+7.2f%%\n", (m - s.targetMs) * 100.0 / s.targetMs);
        } else {
            std::fprintf(out, "        -\n");
        }
    }
}

}  // namespace zk::bench
