// The extended value's operations, the x87 against the software
// implementation in one run: the four operations on points-like operands,
// a Real6 round trip (narrowing the bits, widening them again) and one
// team's day score.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

#include "data/real6.h"
#include "extended/extended.h"

namespace {

constexpr std::size_t kOperands = 1024;

// Quotients of times and counts, as the day scores' operands are.
template <typename T>
const std::array<T, kOperands>& operands(unsigned seed) {
    static const std::array<T, kOperands> values = [seed] {
        std::array<T, kOperands> v;
        std::mt19937_64 random(seed);
        for (T& x : v) x = T(random() % 2000 + 1) / T(random() % 30000 + 1);
        return v;
    }();
    return values;
}

template <typename T, typename Operation>
void run(benchmark::State& state, Operation operation) {
    const auto& a = operands<T>(1);
    const auto& b = operands<T>(2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(a[i], b[i]));
        i = (i + 1) % kOperands;
    }
}

template <typename T>
void Add(benchmark::State& s) { run<T>(s, [](T x, T y) { return x + y; }); }
template <typename T>
void Subtract(benchmark::State& s) { run<T>(s, [](T x, T y) { return x - y; }); }
template <typename T>
void Multiply(benchmark::State& s) { run<T>(s, [](T x, T y) { return x * y; }); }
template <typename T>
void Divide(benchmark::State& s) { run<T>(s, [](T x, T y) { return x / y; }); }
template <typename T>
void Real6RoundTrip(benchmark::State& s) { run<T>(s, [](T x, T) { return T::fromReal6Bits(x.toReal6Bits()); }); }

// One team's day as the day score computes it: the Vétel factor narrowed to
// Real6, the time points, three result dimensions and their sum, each
// stored as Real6.
template <typename T>
void DayScore(benchmark::State& state) {
    std::mt19937_64 random(30);
    std::array<std::array<std::uint32_t, 8>, kOperands> days;
    for (auto& d : days) {
        for (auto& v : d) v = static_cast<std::uint32_t>(random() % 400 + 1);
        d[0] = static_cast<std::uint32_t>(3 * 3600 + random() % (5 * 3600));
        d[1] = static_cast<std::uint32_t>(3 * 3600 + random() % (5 * 3600));
    }
    const T half = T::fromDouble(0.5);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& d = days[i];
        const T r = T(d[2] % 5) / T(3u);
        const T q = T::fromReal6Bits((r * r).toReal6Bits());
        const std::uint64_t time = (T(40u) / T(d[0]) * T(d[1]) * q * half).toReal6Bits();
        const std::uint64_t tasks = (T(30u) / T(d[3]) * T(d[4]) * half).toReal6Bits();
        const std::uint64_t test = (T(20u) / T(d[5]) * T(d[6]) * half).toReal6Bits();
        const std::uint64_t capture = (T(10u) / T(d[7]) * T(d[2]) * half).toReal6Bits();
        T sum = T::fromReal6Bits(time) + T::fromReal6Bits(tasks);
        sum = sum + T::fromReal6Bits(test);
        sum = sum + T::fromReal6Bits(capture);
        benchmark::DoNotOptimize(sum.toReal6Bits());
        i = (i + 1) % kOperands;
    }
}

#define ZK_BENCH_BOTH(name)                                   \
    BENCHMARK_TEMPLATE(name, zk::HardExtended)->Name(#name "/x87"); \
    BENCHMARK_TEMPLATE(name, zk::SoftExtended)->Name(#name "/software");

ZK_BENCH_BOTH(Add)
ZK_BENCH_BOTH(Subtract)
ZK_BENCH_BOTH(Multiply)
ZK_BENCH_BOTH(Divide)
ZK_BENCH_BOTH(Real6RoundTrip)
ZK_BENCH_BOTH(DayScore)

}  // namespace

BENCHMARK_MAIN();
