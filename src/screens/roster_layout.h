#pragma once
// The team roster's fields in the upper screen window (UpperScreenWindow):
// the viewer's roster screen and the entry program's roster form place
// them from this one table. The captain and the members line up at the
// window's column 13, the name at column 23.

#include <array>

#include "data/records.h"
#include "screens/field_place.h"

namespace zk::roster_layout {

inline constexpr int NameWidth = 20;
inline constexpr int PersonWidth = 30;

inline constexpr FieldPlace TeamName{3, 2, "Csapat neve:       "_cp852, NameWidth};

struct PersonField {
    FieldPlace place;
    int slot;  // persons[slot]: 1 the captain, 2..5 the members
};

// In the order they are offered.
inline constexpr std::array<PersonField, PersonSlots> Persons{{
    {{3, 4, "Kapitány:"_cp852, PersonWidth}, 1},
    {{6, 6, "Tagok:"_cp852, PersonWidth}, 2},
    {{6, 7, "      "_cp852, PersonWidth}, 3},
    {{6, 8, "      "_cp852, PersonWidth}, 4},
    {{6, 9, "      "_cp852, PersonWidth}, 5},
}};

}  // namespace zk::roster_layout
