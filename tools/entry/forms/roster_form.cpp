// The roster form: the roster screen's layout (team name, captain, four
// members) with every field editable. A new team is a fresh record, added
// at the end of the file by its first save; until then nothing of it is in
// the document.

#include <array>

#include "entry/forms/entry_screens.h"
#include "entry/forms/form_values.h"
#include "screens/screen_windows.h"

namespace zk::entry {

namespace {

constexpr int NameWidth = 20;
constexpr int PersonWidth = 30;

struct PersonPlace {
    int x;
    int y;
    Cp852View label;
    int slot;
};

constexpr std::array<PersonPlace, PersonSlots> personPlaces{{
    {3, 4, "Kapitány:"_cp852, 1},
    {6, 6, "Tagok:"_cp852, 2},
    {6, 7, "      "_cp852, 3},
    {6, 8, "      "_cp852, 4},
    {6, 9, "      "_cp852, 5},
}};

template <std::size_t N>
FormField textField(int x, int y, Cp852View label, int width, CountedString<N>& value, bool required) {
    FormField f{x, y, Cp852Text(label), width, false, Cp852Text(value.text()), {}};
    f.accept = [&value, required](Console& console, const Cp852Text& text) -> std::optional<Cp852Text> {
        auto accepted = acceptText(console, text, required);
        if (accepted) value = Cp852View(*accepted);
        return accepted;
    };
    return f;
}

}  // namespace

int runRosterForm(EntryContext& context, int team) {
    Toolkit& tk = context.toolkit;
    TeamRecord work = team == 0 ? freshTeamRecord() : context.store.document().team(team);
    int saved = 0;

    Form form;
    form.fields.push_back(textField(3, 2, "Csapat neve:       "_cp852, NameWidth, work.teamName, true));
    for (const PersonPlace& p : personPlaces) {
        form.fields.push_back(
            textField(p.x, p.y, p.label, PersonWidth, work.persons[static_cast<std::size_t>(p.slot)], false));
    }
    form.keysLine = Cp852Text(formKeysLine());
    form.readOnly = context.store.readOnly();
    form.changed = team == 0;
    form.save = [&]() {
        DataDocument& document = context.store.document();
        if (work.teamName.view().empty()) {
            tk.showMessage(StatusRow, "A csapat nevét meg kell adni."_cp852, form.keysLine, ColourScheme::Alert);
            return SaveAnswer::Failed;
        }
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

    openWindowAt(tk, UpperScreenWindow, team == 0 ? Cp852Text("Új csapat"_cp852) : Cp852Text(work.teamName.text()));
    form.run(tk);
    closeWindowAt(tk, UpperScreenWindow);
    writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
    return saved;
}

}  // namespace zk::entry
