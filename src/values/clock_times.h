#pragma once
// Clock times and durations (hh:mm:ss), the error beep, running times.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "tui/console.h"

namespace zk {

// 300 Hz, 200 Hz, 300 Hz, 300 ms each, each tone stopped before the next.
void errorBeep(Console& console);

std::int32_t timeToSeconds(std::string_view text);
std::string secondsToTime(std::int32_t seconds);
// Sounds errorBeep and gives false for a text that is no acceptable time.
bool isValidTime(Console& console, std::string_view text);
std::string addTimes(std::string_view a, std::string_view b);
std::string timeDifference(std::string_view earlier, std::string_view later);
// Writes runTime and runSeconds of the team's day entry. A negative duration
// (start plus waiting more than a day after the finish) is stored as no
// time: runTime "00:00:00" and runSeconds 0.
void computeRunTime(Competition& competition, int team, int day);

}  // namespace zk
