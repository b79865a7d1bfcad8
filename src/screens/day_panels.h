#pragma once
// The result panels of the team day sheet: groups of display-only fields
// that show a team's raw results of a day on fixed rows of the sheet's
// window, as computeDaySheet (day_sheet_values.h) has derived them. Drawing
// sounds the error beeps of the stored values that fail their checks; it
// reads no key and changes nothing of the competition.

#include "results/day_sheet_values.h"
#include "tui/toolkit.h"

namespace zk {

void showTimesPanel(Toolkit& toolkit, const DayEntryValues& values);
void showVetelPanel(Toolkit& toolkit, const DayEntryValues& values);
void showRunSecondsPanel(Toolkit& toolkit, const DayEntryValues& values);
void showCapturePanel(Toolkit& toolkit, const DayEntryValues& values);
void showTasksPanel(Toolkit& toolkit, const DayEntryValues& values);
void showTestPanel(Toolkit& toolkit, const DayEntryValues& values);
void showFrameGamePanel(Toolkit& toolkit, const FrameGameValues& values);

// The sheet's columns beside the panels: the bests, points and maxima of
// the shown dimensions, the day total and the place (rows 7 to 17); and
// the frame game's best and points (row 19). The viewer's sheet and the
// entry program's day form draw them alike.
void drawDaySheetValues(Toolkit& toolkit, const DaySheetValues& values);
void drawFrameGameValues(Toolkit& toolkit, const FrameGameValues& values);

}  // namespace zk
