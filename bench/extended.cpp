// The extended value's operations, the x87 against the software
// implementation in one run: the four operations on points-like operands,
// and a Real6 round trip (narrowing the bits, widening them again).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>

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

#define ZK_BENCH_BOTH(name)                                   \
    BENCHMARK_TEMPLATE(name, zk::HardExtended)->Name(#name "/x87"); \
    BENCHMARK_TEMPLATE(name, zk::SoftExtended)->Name(#name "/software");

ZK_BENCH_BOTH(Add)
ZK_BENCH_BOTH(Subtract)
ZK_BENCH_BOTH(Multiply)
ZK_BENCH_BOTH(Divide)
ZK_BENCH_BOTH(Real6RoundTrip)

}  // namespace

BENCHMARK_MAIN();
