#include "report/day_status.h"

#include <cstddef>

#include "values/clock_times.h"

namespace zk::report {
namespace {

bool hasEntries(const DayEntry& entry) {
    return timeToSeconds(entry.startTime.view()) != 0 || timeToSeconds(entry.finishTime.view()) != 0 ||
           entry.runSeconds != 0 || entry.tasksResult != 0 || entry.testResult != 0 || entry.captureResult != 0 ||
           entry.vetel != 0;
}

}  // namespace

bool dayIsRun(const Competition& competition, int day) {
    for (int team = 1; team <= competition.teamCount; ++team) {
        if (hasEntries(competition.teams[static_cast<std::size_t>(team)].days[static_cast<std::size_t>(day)])) {
            return true;
        }
    }
    return false;
}

std::array<bool, Days + 1> daysRun(const Competition& competition) {
    std::array<bool, Days + 1> run{};
    for (int d = 1; d <= Days; ++d) run[static_cast<std::size_t>(d)] = dayIsRun(competition, d);
    return run;
}

}  // namespace zk::report
