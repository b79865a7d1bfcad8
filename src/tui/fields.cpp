// Field display and editing: the drawing of fields, shown or edited, and
// the loops that read the keys of an edit and feed them to its state
// (FieldEdit, FlagEdit).

#include "tui/field_edit.h"
#include "tui/toolkit.h"

namespace zk {

int Toolkit::drawFieldLabel(int x, int y, Cp852View label) {
    writeAt(x, y, label + " "_cp852, ColourScheme::Plain);
    return x + static_cast<int>(label.size()) + 1;
}

void Toolkit::placeFieldCursor(int area, int y, int pos, ColourScheme scheme) {
    writeAt(area + pos - 1, y, Cp852View(), scheme);
}

Cp852Text Toolkit::showField(int x, int y, Cp852View label, int width, Cp852View value) {
    const int area = drawFieldLabel(x, y, label);
    Cp852Text shown = fieldText(value, width);
    writeAt(area, y, shown, ColourScheme::Value);
    return shown;
}

bool Toolkit::showFlag(int x, int y, Cp852View label, bool value) {
    const int area = drawFieldLabel(x, y, label);
    writeAt(area, y, flagSign(value), ColourScheme::Value);
    return value;
}

Cp852Text Toolkit::editField(int x, int y, Cp852View label, int width, Cp852View value, bool editable) {
    if (!editable) return showField(x, y, label, width, value);
    const int area = drawFieldLabel(x, y, label);
    FieldEdit edit(value, width);
    for (;;) {
        writeAt(area, y, edit.text(), ColourScheme::Active);
        placeFieldCursor(area, y, edit.pos(), ColourScheme::Active);
        FieldEdit::Step step = edit.onKey(console_.readKey());
        while (!step.complete()) step = step.state.onKey(console_.readKey());
        edit = step.state;
        switch (step.end) {
            case FieldEnd::None:
                break;
            case FieldEnd::Enter:
                writeAt(area, y, step.result(), ColourScheme::Value);
                return step.result();
            case FieldEnd::Tab:
                writeAt(area, y, step.result(), ColourScheme::Value);
                placeFieldCursor(area, y, edit.pos(), ColourScheme::Value);
                return step.result();
            case FieldEnd::Escape:
                return step.result();
        }
    }
}

bool Toolkit::editFlag(int x, int y, Cp852View label, bool value, bool editable) {
    if (!editable) return showFlag(x, y, label, value);
    const int area = drawFieldLabel(x, y, label);
    FlagEdit edit(value);
    for (;;) {
        writeAt(area, y, flagSign(edit.value()), ColourScheme::Active);
        const FlagEdit::Step step = edit.onKey(console_.readKey());
        edit = step.state;
        switch (step.end) {
            case FieldEnd::None:
                break;
            case FieldEnd::Enter:
            case FieldEnd::Tab:
                writeAt(area, y, flagSign(step.result()), ColourScheme::Value);
                return step.result();
            case FieldEnd::Escape:
                return step.result();
        }
    }
}

}  // namespace zk
