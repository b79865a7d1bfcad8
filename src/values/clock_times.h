#pragma once
// Clock times and durations (hh:mm:ss), their check, running times.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "values/value_check.h"

namespace zk {

std::int32_t timeToSeconds(std::string_view text);
std::string secondsToTime(std::int32_t seconds);
// A text that is no acceptable time is refused with one error beep.
ValueCheck checkTime(std::string_view text);
std::string addTimes(std::string_view a, std::string_view b);
std::string timeDifference(std::string_view earlier, std::string_view later);
// Writes runTime and runSeconds of the team's day entry. A negative duration
// (start plus waiting more than a day after the finish) is stored as no
// time: runTime "00:00:00" and runSeconds 0.
void computeRunTime(Competition& competition, int team, int day);

}  // namespace zk
