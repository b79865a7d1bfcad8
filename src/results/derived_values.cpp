#include "results/derived_values.h"

#include <cstddef>
#include <string>

#include "data/record_layout.h"
#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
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

void deriveRunTimes(Competition& competition, int team) {
    for (int d = 1; d <= Days; ++d) {
        const DayEntry& entry = competition.teams[static_cast<std::size_t>(team)].days[static_cast<std::size_t>(d)];
        if (acceptableTime(entry.startTime) && acceptableTime(entry.finishTime) && acceptableTime(entry.waitTime)) {
            computeRunTime(competition, team, d);
        }
    }
}

void computeDerivedScores(Competition& competition) {
    computeFrameGameBest(competition);
    for (int p = 1; p <= competition.teamCount; ++p) computeFrameGamePoints(competition, p);
    // What every day's ranking and then the overall ranking leave: a day's
    // scores follow from the raw results and running times alone, so each
    // day is scored once for both.
    for (int d = 1; d <= Days; ++d) {
        computeDay(competition, d);
        computeDayPlaces(competition, d);
    }
    computeTotals(competition);
    computeOverallPlaces(competition);
}

void computeDerivedValues(Competition& competition) {
    for (int p = 1; p <= competition.teamCount; ++p) deriveRunTimes(competition, p);
    computeDerivedScores(competition);
}

}  // namespace zk
