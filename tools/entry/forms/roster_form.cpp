// The roster form: the roster screen's layout (team name, captain, four
// members) with every field editable. A new team is a fresh record, added
// at the end of the file by its first save; until then nothing of it is in
// the document.

#include "entry/forms/entry_screens.h"
#include "entry/forms/form_values.h"
#include "screens/roster_layout.h"
#include "screens/screen_windows.h"

namespace zk::entry {

namespace {

// Binds one field of the form to value by reference, so the record holding it must outlive the
// form. current reads the value afresh at each call, and accept writes it only when acceptText
// returns a text, so a refused entry leaves the record as it was.
template <std::size_t N>
FormField textField(const FieldPlace& place, CountedString<N>& value, bool required) {
    FormField f = formFieldAt(place, Cp852Text(value.text()));
    f.current = [&value] { return Cp852Text(value.text()); };
    f.accept = [&value, required](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto accepted = acceptText(console, text, required);
        if (accepted) value = Cp852View(*accepted);
        return accepted;
    };
    return f;
}

}  // namespace

int runRosterForm(EntryContext& context, int team, const KeptValues* kept) {
    Toolkit& tk = context.toolkit;
    // A copy: typing changes this record alone, and the document gets it in save.
    TeamRecord work = team == 0 ? freshTeamRecord() : context.store.document().team(team);
    int saved = 0;

    Form form;
    form.fields.push_back(textField(roster_layout::TeamName, work.teamName, true));
    for (const roster_layout::PersonField& field : roster_layout::Persons) {
        form.fields.push_back(textField(field.place, work.persons[static_cast<std::size_t>(field.slot)], false));
    }
    form.keysLine = formStatusRow(context.store.readOnly(), context.store.otherStationsSinceRead());
    form.readOnly = context.store.readOnly();
    form.changed = team == 0;
    // Another station's save: the team's names as it left them (a new
    // team has none there yet).
    form.othersSaved = [&]() -> std::optional<std::vector<Cp852Text>> {
        std::optional<DataDocument> now = context.store.savedByOthers();
        // there is 0 when no other save came back, the team is new, or it is not found in that
        // save; the status row's last argument is true just for the last case.
        const int there = now && team != 0 ? context.store.teamInSaved(*now, team) : 0;
        form.keysLine =
            formStatusRow(form.readOnly, context.store.otherStationsSinceRead(), now && team != 0 && there == 0);
        if (!now || there == 0) return std::nullopt;
        // The fields read work through references, so the other station's record stands there
        // while currentTexts collects the texts, then this judge's edits go back.
        const TeamRecord mine = work;
        work = now->team(there);
        std::vector<Cp852Text> texts = currentTexts(form);
        work = mine;
        return texts;
    };
    form.keep = keepingFor(context, Recovery{KeptForm::Roster, team,
                                             team == 0 ? Cp852Text() : Cp852Text(work.teamName.text()), 0, {}});
    form.save = [&]() {
        DataDocument& document = context.store.document();
        if (work.teamName.view().empty()) {
            tk.showMessage(StatusRow, "A csapat nevét meg kell adni."_cp852, form.keysLine, ColourScheme::Alert);
            return SaveAnswer::Failed;
        }
        // Taken before the record goes in: a failed save puts the whole document back, else trying
        // again with a new team would add it twice. After Reloaded the document stays as read
        // again.
        const DataDocument before = document;
        int number = team;
        if (number == 0) {
            number = document.addTeam(work);
        } else {
            document.team(number) = work;
        }
        const SaveAnswer answer = saveDocument(context, form.keysLine);
        if (answer == SaveAnswer::Failed) document = before;
        if (answer == SaveAnswer::Saved) saved = number;
        return answer;
    };

    // Fixed at opening, so a redraw shows the same title while the name is being edited.
    const Cp852Text title = team == 0 ? Cp852Text("Új csapat"_cp852) : Cp852Text(work.teamName.text());
    openWindowAt(tk, UpperScreenWindow, title);
    form.drawWindows = [&] {
        const Toolkit::AtOnce now(tk);
        openWindowAt(tk, UpperScreenWindow, title);
    };
    if (kept) form.restore(tk.console(), *kept);
    if (form.run(tk) == FormEnd::Saved) {
        const Cp852View name = work.teamName.text();
        // The save may have merged in another program's changes and left this team out, so the
        // message goes by what the document holds now.
        if (!holdsTeamNamed(context.store.document(), name)) {
            tellSaved(context, savedDeletion(name));
        } else {
            tellSaved(context, team == 0 ? savedNewTeam(name) : savedRoster(name));
        }
    }
    closeWindowAt(tk, UpperScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
    return saved;
}

}  // namespace zk::entry
