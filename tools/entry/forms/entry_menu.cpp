// The entry program's main menu: the viewer's two levels (Versenynap, then
// Csapat) over the document as entered so far. A day and a team open the
// team's day form, the basic data row the basic data form, the teams row
// and a team its roster form; the summary rows show the viewer's rankings
// and overall sheets of the competition as a save would store it. Under
// the teams row Insert adds a team (its roster form opens at once) and
// Delete removes the highlighted one after a question, and row 25 says so
// at its right end (not while the file is read-only, when the two keys
// only say why not); elsewhere these keys redraw the menu, as in the
// viewer. Row 25 holds the status line, or what the last save wrote.

#include <optional>
#include <string>

#include "entry/derived_fields.h"
#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"
#include "scoring/score_competition.h"
#include "screens/screen_context.h"
#include "screens/screens.h"
#include "shell/console/main_menu.h"
#include "shell/console/menu_labels.h"
#include "text/cp852.h"

namespace zk::entry {

namespace {

// The viewer's view of the document, scored as the viewer scores a file
// it has just loaded.
ViewerCompetition scoredView(const DataStore& store) {
    ViewerCompetition view = viewerCompetition(store.document());
    scoreCompetition(*view.competition);
    return view;
}

int positionOf(const ViewerCompetition& view, int fileTeam) {
    for (int p = 1; p <= view.competition->teamCount; ++p) {
        if (view.fileTeam[static_cast<std::size_t>(p)] == fileTeam) return p;
    }
    return view.competition->teamCount + 1;
}

void showSummary(EntryContext& context, int dayRow, int position) {
    ViewerCompetition view = scoredView(context.store);
    ScreenContext screen{context.toolkit, *view.competition, context.statusLine};
    const bool summaryRow = position > view.competition->teamCount;
    if (dayRow >= 1 && dayRow <= Days) {
        showDayRanking(screen, dayRow);
    } else if (dayRow == SummaryRow) {
        if (summaryRow) {
            showOverallRanking(screen);
        } else {
            showTeamSummary(screen, position);
        }
    }
}

// Row 25 under a menu, with the keys it takes beyond Enter and Esc.
void writeMenuRow(EntryContext& context, Cp852View keys) {
    Cp852Text status(context.statusLine);
    // The other stations' saves since this program's file: told, so that a
    // judge knows the values shown may have moved on.
    if (const int others = context.store.otherStationsSinceRead(); others > 0) {
        while (!status.empty() && status.bytes().back() == ' ') status.resize(status.size() - 1);
        status += cp852::fromUtf8(" (" + std::to_string(others) + " másik gép mentett azóta)");
    }
    writeStatusRow(context.toolkit, menuStatusRow(status, keys), ColourScheme::Plain);
}

void tellReadOnly(EntryContext& context) {
    context.toolkit.showMessage(StatusRow, readOnlyMessage(context.store), context.statusLine, ColourScheme::Alert);
}

void insertTeam(EntryContext& context, MainMenuState& state) {
    if (context.store.readOnly()) {
        tellReadOnly(context);
        return;
    }
    if (context.store.document().teamCount() >= MaxTeams) {
        context.toolkit.showMessage(StatusRow, "Legfeljebb 30 csapat lehet, újat nem veszek fel."_cp852,
                                    context.statusLine, ColourScheme::Alert);
        return;
    }
    const int added = runRosterForm(context, 0);
    if (added != 0) state.currentTeam = static_cast<std::int16_t>(positionOf(scoredView(context.store), added));
}

void deleteTeam(EntryContext& context, int fileTeam) {
    Toolkit& tk = context.toolkit;
    if (context.store.readOnly()) {
        tellReadOnly(context);
        return;
    }
    DataDocument& document = context.store.document();
    const Cp852Text name(document.team(fileTeam).teamName.text());
    const Cp852Text question = "Biztosan törlöm: "_cp852 + name + "? (i/n)"_cp852;
    if (!askYesNo(tk, question, context.statusLine)) return;
    const DataDocument before = document;
    document.removeTeam(fileTeam);
    const SaveAnswer answer = saveDocument(context, context.statusLine);
    if (answer == SaveAnswer::Failed) document = before;
    if (answer == SaveAnswer::Saved) tellSaved(context, savedDeletion(name));
}

// The team loop under one day menu row, until Escape.
void runTeamLoop(EntryContext& context, MainMenuState& state) {
    Toolkit& tk = context.toolkit;
    bool redrawn = false;  // the menu stands on the screen: drawn afresh at once
    // The team highlighted when the menu last ended (its number in the
    // file), to highlight it again wherever a save moved it in the menu.
    int followed = 0;
    for (;;) {
        // What the other stations saved meanwhile, shown by this menu; the
        // highlighted team found again in it (renamed, or teams before it
        // removed).
        if (followed != 0) {
            const std::optional<DataDocument> saved = context.store.savedByOthers();
            const int there = saved ? context.store.teamInSaved(*saved, followed) : 0;
            if (context.store.refresh()) followed = there;
        } else {
            context.store.refresh();
        }
        const ViewerCompetition view = viewerCompetition(context.store.document());
        const int teams = view.competition->teamCount;
        const TeamMenuLabels labels = teamMenuLabels(*view.competition);
        const int rows = teams + 1;
        if (followed != 0 && positionOf(view, followed) <= teams) {
            state.currentTeam = static_cast<std::int16_t>(positionOf(view, followed));
        }
        if (state.currentTeam > rows) state.currentTeam = static_cast<std::int16_t>(rows);
        int current = state.currentTeam;
        const bool teamsMenu = state.currentDay == TeamsRow && !context.store.readOnly();
        writeMenuRow(context, teamsMenu ? teamsMenuKeys() : Cp852View());
        std::optional<Toolkit::AtOnce> atOnce;
        if (redrawn) atOnce.emplace(tk);
        const MenuEnd code = tk.runMenu(MenuColumn, TeamMenuRow, rows, TeamMenuHeight, MenuWidth,
                                        MenuLabels(labels), "Csapat"_cp852, current);
        atOnce.reset();
        state.currentTeam = static_cast<std::int16_t>(current);
        const int visible = tk.menuVisibleRows();
        const bool teamRow = current <= teams;
        const int fileTeam = teamRow ? view.fileTeam[static_cast<std::size_t>(current)] : 0;
        const int day = state.currentDay;
        // Insert highlights the team it added, Delete the row after the
        // one removed: neither is followed.
        followed = code == MenuEnd::Insert || code == MenuEnd::Delete ? 0 : fileTeam;
        if (code == MenuEnd::Changed) {
            // Another station saved: the menu again over the file as saved,
            // its frame as large as the teams now need.
            const Toolkit::AtOnce closing(tk);
            tk.closeWindow(MenuColumn, TeamMenuRow, MenuColumn + MenuWidth + 1, visible + TeamMenuRow + 1);
            redrawn = true;
            continue;
        }
        redrawn = false;
        if (code == MenuEnd::Enter) {
            if (day >= 1 && day <= Days && teamRow) {
                runDayForm(context, fileTeam, day);
            } else if (day == TeamsRow) {
                if (teamRow) runRosterForm(context, fileTeam);
            } else {
                showSummary(context, day, current);
            }
        } else if (day == TeamsRow && code == MenuEnd::Insert) {
            insertTeam(context, state);
        } else if (day == TeamsRow && code == MenuEnd::Delete && teamRow) {
            deleteTeam(context, fileTeam);
        }
        // The menu shows the names afresh when it comes back.
        tk.closeWindow(MenuColumn, TeamMenuRow, MenuColumn + MenuWidth + 1, visible + TeamMenuRow + 1);
        if (code == MenuEnd::Escape) return;
    }
}

}  // namespace

OthersSavesWatch::OthersSavesWatch(EntryContext& context) : toolkit_(context.toolkit) {
    DataStore& store = context.store;
    toolkit_.setRestWatch(RestWatch{OthersLookIntervalMs, [&store] { return store.othersSavedSinceLook(); }});
}

OthersSavesWatch::~OthersSavesWatch() { toolkit_.setRestWatch(RestWatch{}); }

void runEntryMenu(EntryContext& context) {
    Toolkit& tk = context.toolkit;
    MainMenuState state;
    bool redrawn = false;  // the menu stands on the screen: drawn afresh at once
    for (;;) {
        // Built for every run: the basic data form may have renamed a day,
        // another station may have saved.
        context.store.refresh();
        const DayMenuLabels dayLabels = dayMenuLabels(*viewerCompetition(context.store.document()).competition);
        int current = state.currentDay;
        writeMenuRow(context, Cp852View());
        std::optional<Toolkit::AtOnce> atOnce;
        if (redrawn) atOnce.emplace(tk);
        const MenuEnd code = tk.runMenu(MenuColumn, DayMenuRow, DayMenuRows, DayMenuRows, MenuWidth,
                                        MenuLabels(dayLabels), "Versenynap"_cp852, current);
        atOnce.reset();
        redrawn = code == MenuEnd::Changed;
        state.currentDay = static_cast<std::int16_t>(current);
        if (code == MenuEnd::Enter) {
            if (state.currentDay == BasicDataRow) {
                runBasicDataForm(context);
            } else {
                runTeamLoop(context, state);
            }
        } else if (code == MenuEnd::Escape) {
            tk.closeWindow(MenuColumn, DayMenuRow, MenuColumn + MenuWidth + 1, DayMenuRow + DayMenuRows + 1);
            return;
        }
    }
}

}  // namespace zk::entry
