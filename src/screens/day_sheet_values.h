#pragma once
// What the team day sheet shows, apart from how it is drawn: per scored
// dimension the team's own value, the day's best, its points and the maximum,
// then the day total, the place and the status-line warning; on day 4 the
// frame game's best and points. Computing them brings the stored values up to
// date as the sheet needs: the result panels run first (they derive the
// running time and the flags and say whether the whole day is due), and the
// frame game comes only after the warning has been dismissed.

#include <cstdint>

#include "data/competition.h"

namespace zk {

// One scored dimension of the day. A dimension without a maximum has no row.
struct SheetDimension {
    bool shown = false;
    std::int32_t own = 0;      // runSeconds or the raw result
    std::int32_t best = 0;     // bestSeconds or the day's largest raw result
    Real6 points;              // as computed for the team
    std::int32_t maximum = 0;  // the day's whole-number maximum
};

// Which dimensions have rows on the day: those with a maximum (the running
// time only with a positive one).
struct ShownDimensions {
    bool time;
    bool capture;
    bool tasks;
    bool test;
};
ShownDimensions shownOn(const DayMaxima& maxima);

enum class DaySheetWarning { None, Disqualified, PartialDistance };

struct DaySheetValues {
    // Top to bottom: running time (rows 7 and 9), point capture, tasks, test.
    SheetDimension time;
    SheetDimension capture;
    SheetDimension tasks;
    SheetDimension test;
    Real6 dayPoints;
    int place = 0;
    DaySheetWarning warning = DaySheetWarning::None;
};

// The day's bests, the team's four points and its day total; when a panel
// asked for it, every team's points of the day and every total; then the
// team's place. The values are taken as each step leaves them.
DaySheetValues computeDaySheetValues(Competition& competition, int team, int day, bool recomputeNeeded);

struct FrameGameValues {
    std::uint16_t best = 0;
    Real6 points;
};

// The frame game's best over the teams, then the team's frame game points.
FrameGameValues computeFrameGameValues(Competition& competition, int team);

}  // namespace zk
