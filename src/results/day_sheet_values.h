#pragma once
// What the team day sheet shows, apart from how it is drawn, and the one step
// that brings the competition up to date for it: computeDaySheet. The step
// changes the competition exactly as viewing the sheet does, in the sheet's
// order:
//   1. the team's own day entry, as the result panels show it: the running
//      time derived from three acceptable times, the completion and
//      disqualification flags of a team not yet placed on the day, and the
//      comparisons of the raw values with the day's stored bests that say
//      whether the whole day is due (deriveDayEntry);
//   2. the day's bests, the team's four points and its day total; the whole
//      day and every total when step 1 asked for it; the team's place
//      (computeDaySheetValues);
//   3. on day 4 the frame game's best and the team's frame game points
//      (computeFrameGameValues).
// Drawing the values it returns reads and changes nothing of the
// competition. The viewer's sheet, the report and the data entry call this
// step; the three stages are its parts, kept apart for their tests.

#include <cstdint>

#include "data/competition.h"
#include "text/cp852_text.h"

namespace zk {

// A raw value in a display field: the text the field shows (filled with
// blanks or cut to the field's width) and the error beeps its check sounds
// right after it is drawn. A stored value that fails its check is shown as
// stored all the same.
struct CheckedField {
    Cp852Text shown;
    int beeps = 0;
};

// A count field is drawn twice: left-aligned as stored, then, after its
// check, right-aligned in the same area, where it stays.
struct CountField {
    CheckedField first;
    Cp852Text last;  // alignRight of first.shown
};

// The result panels' values: the day entry as the panels show it after the
// derivations, and whether the whole day must be recomputed.
struct DayEntryValues {
    // Times panel: start, finish and waiting time, then the running time.
    CheckedField start;
    CheckedField finish;
    CheckedField wait;
    Cp852Text runTime;
    // Vétel panel: the count, then the two flags as stored for the sheet.
    CountField vetel;
    bool completed = false;
    bool disqualified = false;
    // Own values of the shown dimensions (see ShownDimensions): the running
    // time in seconds, right-aligned and unchecked, then the three counts.
    Cp852Text runSeconds;
    CountField capture;
    CountField tasks;
    CountField test;
    // Set by a raw value on the wrong side of the day's stored best: the
    // running time below bestSeconds, the capture above bestCapture, the
    // tasks below bestTasks, the test below bestTest (only the shown
    // dimensions are compared; the running time always is).
    bool recomputeNeeded = false;
};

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

struct FrameGameValues {
    CountField result;  // the team's frameGameResult, in its six columns
    std::uint16_t best = 0;
    Real6 points;
};

// Everything the day sheet shows of a team's day, in the order it is drawn.
struct DaySheet {
    DayEntryValues entry;
    DaySheetValues values;
    bool hasFrameGame = false;  // day 4
    FrameGameValues frameGame;  // only with hasFrameGame
    // The final key is awaited on day 4 and after a full completion; after a
    // partial completion on days 1 to 3 the warning's key ends the sheet.
    bool awaitsFinalKey = false;
};

// The whole step: stages 1 to 3 above, each taking the competition as the
// one before left it. team is 1..teamCount, day 1..4.
DaySheet computeDaySheet(Competition& competition, int team, int day);

// Stage 1: writes runTime and runSeconds (when the start, finish and waiting
// times pass their checks) and, for a team whose dayPlace is 0, completed
// (from its Vétel count against the day's) and disqualified (cleared).
DayEntryValues deriveDayEntry(Competition& competition, int team, int day);

// Stage 2: the day's bests, the team's four points and its day total; when
// recomputeNeeded, every team's points of the day and every total; then the
// team's place. The values are taken as each step leaves them.
DaySheetValues computeDaySheetValues(Competition& competition, int team, int day, bool recomputeNeeded);

// Stage 3: the frame game's best over the teams, then the team's frame game
// points.
FrameGameValues computeFrameGameValues(Competition& competition, int team);

}  // namespace zk
