#include "results/derived_values.h"

#include <cstddef>
#include <string>

#include "data/record_layout.h"
#include "results/ranking_lines.h"
#include "scoring/overall_scores.h"
#include "values/clock_times.h"

namespace zk {
namespace {

// A time as the day sheet's field gives it back, filled with blanks to its
// width, is one the running time may be derived from.
bool acceptableTime(const TimeText& time) {
    std::string shown(time.view());
    shown.resize(layout::TimeCapacity, ' ');
    return checkTime(shown).valid;
}

}  // namespace

void computeDerivedValues(Competition& competition) {
    for (int p = 1; p <= competition.teamCount; ++p) {
        for (int d = 1; d <= Days; ++d) {
            const DayEntry& entry = competition.teams[static_cast<std::size_t>(p)].days[static_cast<std::size_t>(d)];
            if (acceptableTime(entry.startTime) && acceptableTime(entry.finishTime) && acceptableTime(entry.waitTime)) {
                computeRunTime(competition, p, d);
            }
        }
    }
    computeFrameGameBest(competition);
    for (int p = 1; p <= competition.teamCount; ++p) computeFrameGamePoints(competition, p);
    for (int d = 1; d <= Days; ++d) updateDayRanking(competition, d);
    updateOverallRanking(competition);
}

}  // namespace zk
