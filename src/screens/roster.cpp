// The team roster: the team's name, captain and four members, each offered
// once for correction. A correction lives in memory only; a field left empty
// keeps its value.

#include <array>
#include <string>

#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "text/cp852.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int NameWidth = 20;
constexpr int PersonWidth = 30;

struct PersonField {
    int x;
    int y;
    const char* label;  // UTF-8
    int slot;           // persons[slot]
};

constexpr std::array<PersonField, PersonSlots> personFields{{
    {3, 4, "Kapitány:", 1},
    {6, 6, "Tagok:", 2},
    {6, 7, "      ", 3},
    {6, 8, "      ", 4},
    {6, 9, "      ", 5},
}};

// Edits one field; the trimmed result replaces the value unless nothing of
// it is left.
template <std::size_t N>
void editRosterField(Toolkit& toolkit, int x, int y, const std::string& label, int width, CountedString<N>& value) {
    const std::string entered = trimSpaces(toolkit.editField(x, y, label, width, value.view(), true));
    if (!entered.empty()) value = entered;
}

}  // namespace

void showRoster(ScreenContext& context, int team) {
    Toolkit& toolkit = context.toolkit;
    TeamRecord& record = context.competition.teams[static_cast<std::size_t>(team)];

    openWindowAt(toolkit, UpperScreenWindow, record.teamName.view());

    // The team menu keeps its label: only the record changes.
    editRosterField(toolkit, 3, 2, cp852::fromUtf8("Csapat neve:       "), NameWidth, record.teamName);
    for (const PersonField& field : personFields) {
        editRosterField(toolkit, field.x, field.y, cp852::fromUtf8(field.label), PersonWidth,
                        record.persons[static_cast<std::size_t>(field.slot)]);
    }

    closeWindowAt(toolkit, UpperScreenWindow);
}

}  // namespace zk
