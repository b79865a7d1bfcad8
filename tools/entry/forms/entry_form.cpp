#include "entry/forms/entry_form.h"

#include <string>
#include <utility>

#include "screens/error_beep.h"
#include "tui/field_edit.h"
#include "tui/keys.h"

namespace zk::entry {

namespace {

constexpr int StatusWidth = 78;

enum class Move { None, Next, Previous, Save, Close };

// The move a complete key stands for; None for a key of the field.
Move moveOf(int first, int second) {
    if (first == key::Extended) {
        switch (second) {
            case key::ShiftTab:
            case key::Up: return Move::Previous;
            case key::F2: return Move::Save;
            default: return Move::None;
        }
    }
    switch (first) {
        case key::Enter:
        case key::Tab: return Move::Next;
        case key::Esc: return Move::Close;
        default: return Move::None;
    }
}

int valueArea(const FormField& field) { return field.x + static_cast<int>(field.label.size()) + 1; }

void drawField(Toolkit& tk, const FormField& field) {
    if (field.flag) {
        tk.writeAt(field.x, field.y, field.label + " "_cp852, ColourScheme::Plain);
        tk.writeAt(valueArea(field), field.y, field.value, ColourScheme::Value);
    } else {
        tk.showField(field.x, field.y, field.label, field.width, field.value);
    }
}

}  // namespace

void writeStatusRow(Toolkit& tk, Cp852View text, ColourScheme scheme) {
    Cp852Text row(text.substr(0, StatusWidth));
    row.resize(StatusWidth);
    tk.setScheme(scheme);
    tk.console().gotoXY(2, StatusRow);
    tk.console().write(row);
}

bool askYesNo(Toolkit& tk, Cp852View question, Cp852View restore) {
    writeStatusRow(tk, question, ColourScheme::Alert);
    bool answer = false;
    for (;;) {
        const int code = tk.console().readKey();
        if (code == 'i' || code == 'I') {
            answer = true;
            break;
        }
        if (code == 'n' || code == 'N' || code == key::Esc) break;
        if (code == key::Extended) tk.console().readKey();
    }
    writeStatusRow(tk, restore, ColourScheme::Plain);
    return answer;
}

FormField formFieldAt(const FieldPlace& place, Cp852Text value) {
    return FormField{place.x, place.y, Cp852Text(place.label), place.width, false, std::move(value), {}};
}

FormField formFlagAt(const FieldPlace& place, bool value) {
    return FormField{place.x, place.y, Cp852Text(place.label), place.width, true, Cp852Text(flagSign(value)), {}};
}

Cp852View formKeysLine() {
    return "Enter/Tab: következő  Shift-Tab/Fel: előző  F2: mentés  Esc: bezárás"_cp852;
}

FormEnd Form::run(Toolkit& tk) {
    Console& console = tk.console();
    for (const FormField& field : fields) drawField(tk, field);
    if (drawRest) drawRest();
    writeStatusRow(tk, keysLine, ColourScheme::Plain);

    // Checks the current field's text; true when accepted (or unchanged).
    auto leave = [&](FormField& field, const Cp852Text& text) {
        if (text == (field.flag ? field.value : fieldText(field.value, field.width))) return true;
        const std::optional<Cp852Text> shown = field.accept(console, text);
        if (!shown) return false;
        field.value = *shown;
        changed = true;
        drawField(tk, field);
        if (drawRest) drawRest();
        return true;
    };
    // Saves; the end of the form, or nothing when it stays open.
    auto trySave = [&]() -> std::optional<FormEnd> {
        const SaveAnswer answer = save();
        writeStatusRow(tk, keysLine, ColourScheme::Plain);
        if (answer == SaveAnswer::Saved) return FormEnd::Saved;
        if (answer == SaveAnswer::Reloaded) return FormEnd::Reloaded;
        return std::nullopt;
    };

    std::size_t current = 0;
    Cp852Text typed;  // what the current field shows while edited
    bool fresh = true;
    while (!fields.empty()) {
        FormField& field = fields[current];
        if (fresh) typed = field.value;
        fresh = true;
        const int area = valueArea(field);
        Move move = Move::None;
        Cp852Text text;
        if (field.flag) {
            FlagEdit edit(typed == "+"_cp852);
            for (;;) {
                tk.writeAt(area, field.y, flagSign(edit.value()), ColourScheme::Active);
                tk.writeAt(area, field.y, Cp852View(), ColourScheme::Active);
                int code = console.readKey();
                int second = code == key::Extended ? console.readKey() : 0;
                move = moveOf(code, second);
                if (move != Move::None) break;
                if (code == '1') code = '+';
                if (code == '0') code = '-';
                if (code != key::Extended) edit = edit.onKey(code).state;
            }
            text = Cp852Text(flagSign(edit.value()));
        } else {
            FieldEdit edit(typed, field.width, FieldEditOptions{true});
            for (;;) {
                tk.writeAt(area, field.y, edit.text(), ColourScheme::Active);
                tk.writeAt(area + edit.pos() - 1, field.y, Cp852View(), ColourScheme::Active);
                const int code = console.readKey();
                const int second = code == key::Extended ? console.readKey() : 0;
                move = moveOf(code, second);
                if (move != Move::None) break;
                FieldEdit::Step step = edit.onKey(code);
                if (code == key::Extended) step = step.state.onKey(second);
                edit = step.state;
            }
            text = edit.text();
        }

        if (move == Move::Close) {
            const bool pending = text != (field.flag ? field.value : fieldText(field.value, field.width));
            if (!changed && !pending) return FormEnd::Dropped;
            if (readOnly || !askYesNo(tk, "Mentsem a változásokat? (i/n)"_cp852, keysLine)) return FormEnd::Dropped;
            move = Move::Save;
        }
        if (!leave(field, text)) {
            // Refused: the field stays current with the text as typed.
            typed = text;
            fresh = false;
            continue;
        }
        drawField(tk, field);
        switch (move) {
            case Move::Next: current = (current + 1) % fields.size(); break;
            case Move::Previous: current = (current + fields.size() - 1) % fields.size(); break;
            case Move::Save:
                if (const auto end = trySave()) return *end;
                break;
            case Move::None:
            case Move::Close: break;
        }
    }
    return FormEnd::Dropped;
}

}  // namespace zk::entry
