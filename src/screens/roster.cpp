// The team roster: the team's name, captain and four members, each offered
// once for correction. A correction lives in memory only; a field left empty
// keeps its value.

#include <array>
#include <string>

#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int NameWidth = 20;
constexpr int PersonWidth = 30;

struct PersonField {
    int x;
    int y;
    Cp852View label;
    int slot;           // persons[slot]
};

constexpr std::array<PersonField, PersonSlots> personFields{{
    {3, 4, "Kapitány:"_cp852, 1},
    {6, 6, "Tagok:"_cp852, 2},
    {6, 7, "      "_cp852, 3},
    {6, 8, "      "_cp852, 4},
    {6, 9, "      "_cp852, 5},
}};

// Edits one field; the trimmed result replaces the value unless nothing of
// it is left.
template <std::size_t N>
void editRosterField(Toolkit& toolkit, int x, int y, Cp852View label, int width, CountedString<N>& value) {
    const std::string entered = trimSpaces(toolkit.editField(x, y, label, width, value.text(), true).bytes());
    if (!entered.empty()) value = Cp852View::fromBytes(entered);
}

}  // namespace

void showRoster(ScreenContext& context, int team) {
    Toolkit& toolkit = context.toolkit;
    TeamRecord& record = context.competition.teams[static_cast<std::size_t>(team)];

    openWindowAt(toolkit, UpperScreenWindow, record.teamName.text());

    // The team menu keeps its label: only the record changes.
    editRosterField(toolkit, 3, 2, "Csapat neve:       "_cp852, NameWidth, record.teamName);
    for (const PersonField& field : personFields) {
        editRosterField(toolkit, field.x, field.y, field.label, PersonWidth,
                        record.persons[static_cast<std::size_t>(field.slot)]);
    }

    closeWindowAt(toolkit, UpperScreenWindow);
}

}  // namespace zk
