#pragma once
// The error beep as the headless console records it: three tones of 300 ms,
// 300 Hz, 200 Hz, 300 Hz, each switched off before the next.

#include <cstdint>
#include <vector>

#include "tui/headless_console.h"

namespace zk::test {

inline std::vector<ConsoleEvent> errorBeepEvents(std::int64_t start) {
    using K = ConsoleEvent::Kind;
    return {
        {K::ToneOn, start, 300},        {K::Wait, start, 300},        {K::ToneOff, start + 300, 0},
        {K::ToneOn, start + 300, 200},  {K::Wait, start + 300, 300},  {K::ToneOff, start + 600, 0},
        {K::ToneOn, start + 600, 300},  {K::Wait, start + 600, 300},  {K::ToneOff, start + 900, 0},
    };
}

}  // namespace zk::test
