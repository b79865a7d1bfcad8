#pragma once
// The entry program's screens over the store: the main menu and the forms
// it opens, each saving through the store when F2 (or the i of the closing
// question) asks for it.

#include <functional>
#include <string>

#include "entry/data_store.h"
#include "entry/forms/entry_form.h"
#include "entry/forms/entry_status.h"
#include "entry/forms/form_recovery.h"
#include "tui/toolkit.h"

namespace zk::entry {

struct EntryContext {
    Toolkit& toolkit;
    DataStore& store;
    // Row 25 outside the forms: the program's status line, why the file is
    // read-only, or what the last save wrote.
    Cp852Text statusLine;
    EntryClock clock;  // the time a save is told with
    // Holds what the open form has unsaved for an interruption; none while
    // the store is read-only (nothing could be saved, and the recovery file
    // is the writing program's).
    FormKeeper* keeper = nullptr;
};

// The form's keep function (Form::keep) for the keeper: the form's
// identity with the values it holds; nothing without a keeper.
std::function<void(const KeptValues&)> keepingFor(EntryContext& context, Recovery identity);

// How often the menus and forms look at the data file while the keyboard
// rests: another station's save is shown within this time of it.
inline constexpr int OthersLookIntervalMs = 250;

// The toolkit's watch of the resting keyboard set to the store's look at
// the others' saves (DataStore::othersSavedSinceLook): the menus then show
// the file as saved, an open form what its judge has not touched. Taken
// off again when the watcher goes.
class OthersSavesWatch {
public:
    explicit OthersSavesWatch(EntryContext& context);
    ~OthersSavesWatch();
    OthersSavesWatch(const OthersSavesWatch&) = delete;
    OthersSavesWatch& operator=(const OthersSavesWatch&) = delete;

private:
    Toolkit& toolkit_;
};

// True when the document holds a team of that name: after a save that
// left out a team another station removed (the judge did not bring it
// back), row 25 says the team is gone, not that its form was saved.
bool holdsTeamNamed(const DataDocument& document, Cp852View name);

// After a save: row 25 says when and what (entry_status.h).
void tellSaved(EntryContext& context, Cp852View what);

// At the start: values that an interrupted form left in the recovery file
// are shown and offered back ("Visszaállítsam a mentetlen változásokat?
// (i/n)"); i opens their form with them (unsaved), n drops them; the file
// is removed either way.
void offerRecovery(EntryContext& context);

// Saves the store's document; a failure is told on row 25 (restoring
// restore afterwards), and a file changed behind the store's back is
// offered to be read again.
SaveAnswer saveDocument(EntryContext& context, Cp852View restore);

// The two-level menu (days, basic data, teams, summary), until Escape in
// the day menu.
void runEntryMenu(EntryContext& context);

// The forms. team is the team's number in the file; kept, values of an
// interrupted form to start with (Form::restore).
void runDayForm(EntryContext& context, int team, int day, const KeptValues* kept = nullptr);
// A roster form; team 0 is a new team, added on its first save. Gives the
// file number of the team saved (0 when nothing was saved).
int runRosterForm(EntryContext& context, int team, const KeptValues* kept = nullptr);
void runBasicDataForm(EntryContext& context, const KeptValues* kept = nullptr);

}  // namespace zk::entry
