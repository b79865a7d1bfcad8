#pragma once
// The entry program's screens over the store: the main menu and the forms
// it opens, each saving through the store when F2 (or the i of the closing
// question) asks for it.

#include <string>

#include "entry/data_store.h"
#include "entry/forms/entry_form.h"
#include "tui/toolkit.h"

namespace zk::entry {

struct EntryContext {
    Toolkit& toolkit;
    DataStore& store;
    Cp852Text statusLine;  // row 25 outside the forms: the viewer's, or why the file is read-only
};

// Saves the store's document; a failure is told on row 25 (restoring
// restore afterwards), and a file changed behind the store's back is
// offered to be read again.
SaveAnswer saveDocument(EntryContext& context, Cp852View restore);

// The two-level menu (days, basic data, teams, summary), until Escape in
// the day menu.
void runEntryMenu(EntryContext& context);

// The forms. team is the team's number in the file.
void runDayForm(EntryContext& context, int team, int day);
// A roster form; team 0 is a new team, added on its first save. Gives the
// file number of the team saved (0 when nothing was saved).
int runRosterForm(EntryContext& context, int team);
void runBasicDataForm(EntryContext& context);

}  // namespace zk::entry
