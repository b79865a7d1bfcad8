#pragma once
// The two-level main menu: the day menu, then the team menu, and the screen
// that each choice opens.

#include <cstdint>

#include "screens/screen_context.h"

namespace zk {

inline constexpr int BasicDataRow = 5;
inline constexpr int TeamsRow = 6;
inline constexpr int SummaryRow = 7;

// Where the two menus stand: the day menu's window (3, 2)-(30, 10), the
// team menu's (3, 11)-(30, v + 12).
inline constexpr int MenuColumn = 3;
inline constexpr int DayMenuRow = 2;
inline constexpr int TeamMenuRow = 11;
inline constexpr int TeamMenuHeight = 11;
inline constexpr int MenuWidth = 26;

struct MainMenuState {
    std::int16_t currentDay = 1;   // day menu row, 1..7
    std::int16_t currentTeam = 1;  // team menu row, 1..teamCount + 1
};

// Runs until the day menu is left with Escape; its window is closed then.
void runMainMenu(ScreenContext& context, MainMenuState& state);

// Opens the screen for a day menu row (1..4, 6, 7) and a team menu row.
void dispatchTeamChoice(ScreenContext& context, int dayRow, int teamRow);

}  // namespace zk
