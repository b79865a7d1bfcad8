#pragma once
// Where a field of a screen stands: its label's position relative to the
// window's top-left corner, the label, and the width of its value area,
// which starts one column after the label. The screens' layouts
// (roster_layout.h, basic_data_layout.h, day_sheet_layout.h) are tables of
// these, read by the viewer's screens and by the entry program's forms that
// show the same fields.

#include "text/cp852_text.h"
#include "tui/toolkit.h"

namespace zk {

struct FieldPlace {
    int x;
    int y;
    Cp852View label;
    int width;
};

inline Cp852Text showFieldAt(Toolkit& toolkit, const FieldPlace& place, Cp852View value) {
    return toolkit.showField(place.x, place.y, place.label, place.width, value);
}

inline Cp852Text editFieldAt(Toolkit& toolkit, const FieldPlace& place, Cp852View value) {
    return toolkit.editField(place.x, place.y, place.label, place.width, value, true);
}

inline bool showFlagAt(Toolkit& toolkit, const FieldPlace& place, bool value) {
    return toolkit.showFlag(place.x, place.y, place.label, value);
}

}  // namespace zk
