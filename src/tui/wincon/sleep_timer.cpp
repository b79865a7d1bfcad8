#include "tui/wincon/sleep_timer.h"

#include <windows.h>
#include <timeapi.h>

namespace zk::wincon {
namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION = 0x00000002;
#endif

constexpr UINT FinestPeriodMs = 1;

}  // namespace

SleepTimer::SleepTimer() {
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                    TIMER_MODIFY_STATE | SYNCHRONIZE);
    if (timer_ == nullptr) {
        raisedPeriod_ = timeBeginPeriod(FinestPeriodMs) == TIMERR_NOERROR;
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_MODIFY_STATE | SYNCHRONIZE);
    }
}

SleepTimer::~SleepTimer() {
    if (timer_ != nullptr) CloseHandle(timer_);
    if (raisedPeriod_) timeEndPeriod(FinestPeriodMs);
}

// The timer runs on its own clock: sleep for what is left, and again if it
// woke a little before the deadline by the steady clock.
void SleepTimer::sleepUntil(std::chrono::steady_clock::time_point deadline) {
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;  // the timer's 100 ns
    for (;;) {
        auto left = deadline - std::chrono::steady_clock::now();
        if (left <= decltype(left)::zero()) return;
        const long long ticks = std::chrono::ceil<Ticks>(left).count();
        LARGE_INTEGER due;
        due.QuadPart = -ticks;  // negative: relative to now
        if (timer_ != nullptr && SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(timer_, INFINITE);
        } else {
            Sleep(static_cast<DWORD>((ticks + 9'999) / 10'000));
        }
    }
}

}  // namespace zk::wincon
