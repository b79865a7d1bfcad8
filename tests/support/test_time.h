#pragma once
// How long the tests wait. Every wait of the test support has a deadline,
// so that a program or server that hangs fails the one test that waited
// for it instead of stopping the whole run; the deadlines are generous and
// are meant to be reached only by a fault.
//
// One factor scales every one of them: ZK_TEST_TIME_FACTOR from the
// environment (a positive number; `make test-aarch64` sets it, as the
// programs run under qemu there), otherwise 2 when the tests may use fewer
// than four processors (taskset -c 0,1 on a busy machine) and 1 elsewhere.

#include <chrono>
#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

namespace zk::test {

inline double timeFactor() {
    static const double factor = [] {
        if (const char* text = std::getenv("ZK_TEST_TIME_FACTOR"); text && *text) {
            char* end = nullptr;
            const double value = std::strtod(text, &end);
            if (end != text && *end == '\0' && value > 0) return value;
        }
#if defined(__linux__)
        cpu_set_t allowed;
        if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) < 4) return 2.0;
#endif
        return 1.0;
    }();
    return factor;
}

// A duration of the tests scaled by the factor, in milliseconds.
template <class Rep, class Period>
std::chrono::milliseconds scaled(std::chrono::duration<Rep, Period> duration) {
    const auto millis = std::chrono::duration_cast<std::chrono::duration<double, std::milli>>(duration);
    return std::chrono::milliseconds(static_cast<long long>(millis.count() * timeFactor()));
}

// "12.5 s", for a message about a deadline.
inline std::string secondsText(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + " s";
}

}  // namespace zk::test
