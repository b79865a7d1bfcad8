// The team roster: the team's name, captain and four members, each offered
// once for correction. The screen gives the corrections back; the caller
// puts them into the team's record, in memory only. A field left empty
// keeps its value.

#include <string>

#include "screens/roster_layout.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/number_texts.h"

namespace zk {

namespace {

// Edits one field; the trimmed result replaces the value unless nothing of
// it is left.
template <std::size_t N>
void editRosterField(Toolkit& toolkit, const FieldPlace& place, CountedString<N>& value) {
    const std::string entered = trimSpaces(editFieldAt(toolkit, place, value.text()).bytes());
    if (!entered.empty()) value = Cp852View::fromBytes(entered);
}

}  // namespace

RosterEdit showRoster(Toolkit& toolkit, const Competition& competition, int team) {
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    RosterEdit edit{team, record.teamName, record.persons};

    openWindowAt(toolkit, UpperScreenWindow, record.teamName.text());

    editRosterField(toolkit, roster_layout::TeamName, edit.teamName);
    for (const roster_layout::PersonField& field : roster_layout::Persons) {
        editRosterField(toolkit, field.place, edit.persons[static_cast<std::size_t>(field.slot)]);
    }

    closeWindowAt(toolkit, UpperScreenWindow);
    return edit;
}

// The team menu keeps its label and the table its order: only the record
// changes.
void applyRosterEdit(Competition& competition, const RosterEdit& edit) {
    TeamRecord& record = competition.teams[static_cast<std::size_t>(edit.team)];
    record.teamName = edit.teamName;
    record.persons = edit.persons;
}

}  // namespace zk
