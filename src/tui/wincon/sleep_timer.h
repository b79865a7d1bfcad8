#pragma once
// Sleeping until a moment of the steady clock with millisecond accuracy on
// Windows. Windows wakes a sleeping thread at its timer interrupt, every
// 15.6 ms by default, which would stretch every frame of an animation; a
// high-resolution waitable timer (Windows 10 1803 and later) wakes on time.
// Where there is none, the timer interrupt is raised to 1 ms for as long as
// the SleepTimer lives (winmm's timeBeginPeriod).

#include <chrono>

namespace zk::wincon {

class SleepTimer {
public:
    SleepTimer();
    ~SleepTimer();
    SleepTimer(const SleepTimer&) = delete;
    SleepTimer& operator=(const SleepTimer&) = delete;

    void sleepUntil(std::chrono::steady_clock::time_point deadline);
    // True when the high-resolution timer is in use (no raised interrupt rate).
    bool highResolution() const { return !raisedPeriod_; }

private:
    void* timer_ = nullptr;  // a waitable timer HANDLE
    bool raisedPeriod_ = false;
};

}  // namespace zk::wincon
