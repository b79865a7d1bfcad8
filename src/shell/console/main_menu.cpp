#include "shell/console/main_menu.h"

#include "screens/screens.h"
#include "shell/console/menu_labels.h"

namespace zk {

namespace {

// The team loop under one day menu row; ends when the team menu is left
// with Escape.
void runTeamLoop(ScreenContext& context, MainMenuState& state, const TeamMenuLabels& labels) {
    Toolkit& tk = context.toolkit;
    Competition& comp = context.competition;
    const int rows = comp.teamCount + 1;
    for (;;) {
        int current = state.currentTeam;
        MenuEnd code = tk.runMenu(MenuColumn, TeamMenuRow, rows, TeamMenuHeight, MenuWidth,
                                  MenuLabels(labels), "Csapat"_cp852, current);
        state.currentTeam = static_cast<std::int16_t>(current);
        const int visible = tk.menuVisibleRows();
        if (code == MenuEnd::Enter) dispatchTeamChoice(context, state.currentDay, state.currentTeam);
        tk.closeWindow(MenuColumn, TeamMenuRow, MenuColumn + MenuWidth + 1, visible + TeamMenuRow + 1);
        if (code == MenuEnd::Escape) return;
    }
}

}  // namespace

void dispatchTeamChoice(ScreenContext& context, int dayRow, int teamRow) {
    const bool summary = teamRow > context.competition.teamCount;
    if (dayRow >= 1 && dayRow <= Days) {
        if (summary) {
            showDayRanking(context, dayRow);
        } else {
            showDaySheet(context, teamRow, dayRow);
        }
    } else if (dayRow == TeamsRow) {
        if (!summary) {
            const RosterEdit edit = showRoster(context.toolkit, context.competition, teamRow);
            applyRosterEdit(context.competition, edit);
        }
    } else if (dayRow == SummaryRow) {
        if (summary) {
            showOverallRanking(context);
        } else {
            showTeamSummary(context, teamRow);
        }
    }
}

void runMainMenu(ScreenContext& context, MainMenuState& state) {
    Toolkit& tk = context.toolkit;
    state.currentDay = 1;
    state.currentTeam = 1;
    // The team menu keeps the names as they were loaded: a correction on the
    // roster screen changes the team, not its row.
    const TeamMenuLabels teamLabels = teamMenuLabels(context.competition);
    for (;;) {
        // Built for every run: the basic data screen may have renamed a day.
        const DayMenuLabels dayLabels = dayMenuLabels(context.competition);
        int current = state.currentDay;
        MenuEnd code = tk.runMenu(MenuColumn, DayMenuRow, DayMenuRows, DayMenuRows, MenuWidth,
                                  MenuLabels(dayLabels), "Versenynap"_cp852, current);
        state.currentDay = static_cast<std::int16_t>(current);
        if (code == MenuEnd::Enter) {
            if (state.currentDay == BasicDataRow) {
                const BasicDataEdit edit = showBasicData(tk, context.competition, context.statusLine);
                applyBasicDataEdit(context.competition, edit);
            } else {
                runTeamLoop(context, state, teamLabels);
            }
        } else if (code == MenuEnd::Escape) {
            tk.closeWindow(MenuColumn, DayMenuRow, MenuColumn + MenuWidth + 1, DayMenuRow + DayMenuRows + 1);
            return;
        }
    }
}

}  // namespace zk
