#pragma once
// The six screens that the main menu opens. Each opens its own window in
// columns 33..78, draws, waits for keys and closes its window.

#include "screens/screen_context.h"

namespace zk {

void showDaySheet(ScreenContext& context, int team, int day);
void showDayRanking(ScreenContext& context, int day);
void showOverallRanking(ScreenContext& context);
void showTeamSummary(ScreenContext& context, int team);
void showRoster(ScreenContext& context, int team);
void showBasicData(ScreenContext& context);

}  // namespace zk
