// The recovery file at the start, and what the forms tell the keeper and
// row 25. The offer shows in a window what was kept (the team and day, or
// the basic data, and each field with its text) while row 25 asks; the
// team is found again by its number and name, or by its name where the
// file's order changed.

#include <string>

#include "entry/forms/entry_screens.h"
#include "screens/screen_windows.h"

namespace zk::entry {

namespace {

// The window's inner width, less a blank on each side.
constexpr std::size_t LineWidth = FullScreenWindow.x2 - FullScreenWindow.x1 - 3;
// Rows for the fields below the heading line and its blank.
constexpr int FieldRows = FullScreenWindow.y2 - FullScreenWindow.y1 - 4;

// The team's number in the file now; 0 when no team has that name.
int teamNow(const DataDocument& document, int team, const Cp852Text& name) {
    if (team >= 1 && team <= document.teamCount() && Cp852Text(document.team(team).teamName.text()) == name) {
        return team;
    }
    for (int t = 1; t <= document.teamCount(); ++t) {
        if (Cp852Text(document.team(t).teamName.text()) == name) return t;
    }
    return 0;
}

Cp852Text whatWasKept(const Recovery& r) {
    switch (r.form) {
        case KeptForm::Day: return savedDay(r.teamName, r.day);
        case KeptForm::Roster:
            return r.team == 0 ? Cp852Text("Új csapat"_cp852) : savedRoster(r.teamName);
        case KeptForm::BasicData: return Cp852Text(savedBasicData());
    }
    return {};
}

Cp852Text fieldLine(const KeptField& field) {
    Cp852Text line = field.name + " "_cp852 + field.text;
    return Cp852Text(line.substr(0, LineWidth));
}

void showKept(Toolkit& tk, const Recovery& r) {
    openWindowAt(tk, FullScreenWindow, "Mentetlen változások"_cp852);
    tk.writeAt(2, 2, whatWasKept(r).substr(0, LineWidth), ColourScheme::Heading);
    std::vector<Cp852Text> lines;
    for (const KeptField& field : r.values.accepted) lines.push_back(fieldLine(field));
    if (r.values.typing) {
        lines.push_back(Cp852Text(
            (fieldLine(*r.values.typing) + " (félbehagyva)"_cp852).substr(0, LineWidth)));
    }
    const int shown = static_cast<int>(lines.size()) <= FieldRows ? static_cast<int>(lines.size()) : FieldRows - 1;
    for (int i = 0; i < shown; ++i) {
        tk.writeAt(2, 4 + i, lines[static_cast<std::size_t>(i)], ColourScheme::Plain);
    }
    if (shown < static_cast<int>(lines.size())) {
        tk.writeAt(2, 4 + shown,
                   Cp852Text::fromBytes("... ") + "és még "_cp852 +
                       Cp852Text::fromBytes(std::to_string(lines.size() - static_cast<std::size_t>(shown))) +
                       " mező"_cp852,
                   ColourScheme::Plain);
    }
}

}  // namespace

std::function<void(const KeptValues&)> keepingFor(EntryContext& context, Recovery identity) {
    FormKeeper* keeper = context.keeper;
    if (keeper == nullptr) return {};
    return [keeper, identity](const KeptValues& values) mutable {
        if (values.empty()) {
            keeper->clear();
            return;
        }
        identity.values = values;
        keeper->keep(identity);
    };
}

bool holdsTeamNamed(const DataDocument& document, Cp852View name) {
    for (int t = 1; t <= document.teamCount(); ++t) {
        if (document.team(t).teamName.text() == name) return true;
    }
    return false;
}

void tellSaved(EntryContext& context, Cp852View what) {
    context.statusLine = savedLine(context.clock ? context.clock() : localTimeOfDay(), what);
    context.statusLine.resize(78);
}

void offerRecovery(EntryContext& context) {
    if (context.keeper == nullptr) return;
    Toolkit& tk = context.toolkit;
    const std::string& path = context.keeper->path();
    Recovery r;
    switch (readRecovery(path, r)) {
        case RecoveryRead::None: return;
        case RecoveryRead::Unreadable:
            tk.showMessage(StatusRow, "A mentetlen változások állománya (15korvex.rec) nem olvasható."_cp852,
                           context.statusLine, ColourScheme::Alert);
            return;
        case RecoveryRead::Read: break;
    }
    const DataDocument& document = context.store.document();
    const int team = r.team == 0 ? 0 : teamNow(document, r.team, r.teamName);
    showKept(tk, r);
    if (r.team != 0 && team == 0) {
        // Kept unless the judge drops them: they may still be typed in by hand.
        tk.showMessage(StatusRow, "A mentetlen változások csapata már nincs az adatállományban."_cp852,
                       context.statusLine, ColourScheme::Alert);
        if (askYesNo(tk, "Eldobjam a mentetlen változásokat? (i/n)"_cp852, context.statusLine)) removeRecovery(path);
        closeWindowAt(tk, FullScreenWindow);
        return;
    }
    const bool restore = askYesNo(tk, "Visszaállítsam a mentetlen változásokat? (i/n)"_cp852, context.statusLine);
    closeWindowAt(tk, FullScreenWindow);
    // Restored they are the form's (kept again should the program be
    // interrupted again), dropped they are gone: the file has done its work.
    removeRecovery(path);
    if (!restore) return;
    switch (r.form) {
        case KeptForm::Day: runDayForm(context, team, r.day, &r.values); break;
        case KeptForm::Roster: runRosterForm(context, team, &r.values); break;
        case KeptForm::BasicData: runBasicDataForm(context, &r.values); break;
    }
}

}  // namespace zk::entry
