#pragma once
// The result panels of the team day sheet: groups of display-only fields
// that show a team's raw results of a day, derive its running time and, for a
// team not yet placed, its completion and disqualification flags, and tell
// the sheet when the whole day must be recomputed.

#include "screens/screen_context.h"

namespace zk {

void showTimesPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showVetelPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showRunSecondsPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showCapturePanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showTasksPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showTestPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);
void showFrameGamePanel(ScreenContext& context, int team, int day, bool& recomputeNeeded);

}  // namespace zk
