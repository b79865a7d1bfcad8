/*
 * Runs a form: each field in turn is edited in a FlagEdit or FieldEdit, and a key that leaves it
 * decides between checking, moving, saving and closing. Typed text stays in the editor until the
 * field's accept passes it; only then does it become the field's value and count as a change.
 * Beside these values the form holds the texts it opened with and a mark per field, which together
 * tell the judge's changes from those another program saved. The opened texts are recorded once,
 * by restore or run, whichever comes first, so values must be restored before run starts.
 */
#include "entry/forms/entry_form.h"

#include <string>
#include <utility>

#include "entry/forms/entry_status.h"
#include "screens/error_beep.h"
#include "tui/field_edit.h"
#include "tui/keys.h"

namespace zk::entry {

namespace {

// Starting at column 2, 78 characters end at column 79.
constexpr int StatusWidth = 78;

enum class Move { None, Next, Previous, Save, Close };

// The move a complete key stands for; None for a key of the field.
Move moveOf(int first, int second) {
    // An extended key comes as two codes, and second means something only after key::Extended;
    // callers pass 0 otherwise.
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

// The text a field's value area shows when it is not edited.
Cp852Text shownText(const FormField& field) { return field.flag ? field.value : fieldText(field.value, field.width); }

// A label " Score " gives first = 1 and last = 5, so 5 characters, "Score"; a label of blanks
// gives an empty name.
Cp852Text nameOf(const FormField& field) {
    if (!field.name.empty()) return field.name;
    const std::string label(field.label.bytes());
    const std::size_t first = label.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return Cp852Text::fromBytes(label.substr(first, label.find_last_not_of(' ') - first + 1));
}

// A field's text as kept: without the blanks that fill its area.
Cp852Text keptText(const Cp852Text& text) {
    const std::string& bytes = text.bytes();
    // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the kept text
    // is empty.
    return Cp852Text::fromBytes(bytes.substr(0, bytes.find_last_not_of(' ') + 1));
}

// A kept text as its field's area holds it.
Cp852Text areaText(const FormField& field, const Cp852Text& text) {
    // Kept texts have lost their fill, while accept expects the whole area, so they pass through
    // here before a check or an editor.
    return field.flag ? text : fieldText(text, field.width);
}

// The one column added is the blank drawn after the label: x = 5 with a label of 8 characters puts
// the value at column 14.
int valueArea(const FormField& field) { return field.x + static_cast<int>(field.label.size()) + 1; }

void drawField(Toolkit& tk, const FormField& field, bool marked) {
    if (field.flag) {
        tk.writeAt(field.x, field.y, field.label + " "_cp852, ColourScheme::Plain);
        tk.writeAt(valueArea(field), field.y, field.value, marked ? ColourScheme::Highlight : ColourScheme::Value);
    } else if (marked) {
        tk.writeAt(field.x, field.y, field.label + " "_cp852, ColourScheme::Plain);
        tk.writeAt(valueArea(field), field.y, shownText(field), ColourScheme::Highlight);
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
        // The second code of an extended key is read and dropped here; left waiting, one equal to
        // the code of i or n would answer the question.
        if (code == key::Extended) tk.console().readKey();
    }
    writeStatusRow(tk, restore, ColourScheme::Plain);
    return answer;
}

FormField formFieldAt(const FieldPlace& place, Cp852Text value) {
    // The last three members, accept, name and current, start empty. accept must be set before the
    // form runs, since calling an empty std::function throws.
    return FormField{place.x, place.y, Cp852Text(place.label), place.width, false, std::move(value), {}, {}, {}};
}

FormField formFlagAt(const FieldPlace& place, bool value) {
    return FormField{place.x, place.y, Cp852Text(place.label), place.width, true, Cp852Text(flagSign(value)), {}, {}, {}};
}

Cp852View formKeysLine() { return formKeys(false); }

std::vector<Cp852Text> currentTexts(const Form& form) {
    std::vector<Cp852Text> texts;
    for (const FormField& field : form.fields) texts.push_back(field.current ? field.current() : field.value);
    return texts;
}

void Form::keepOpened() {
    // The opened texts and the marks get one entry per field and are indexed by field number
    // afterwards, so no field may be added or removed once this has run.
    opened_.emplace();
    for (const FormField& field : fields) opened_->push_back(field.value);
    marked_.assign(fields.size(), false);
}

void Form::drawField(Toolkit& tk, std::size_t i) const {
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    entry::drawField(tk, fields[i], i < marked_.size() && marked_[i]);
}

bool Form::takeOthers(Toolkit& tk, std::size_t current, bool typing) {
    if (!othersSaved) return false;
    const std::optional<std::vector<Cp852Text>> saved = othersSaved();
    // Row 25 may say something new (how many saved, the team removed).
    writeStatusRow(tk, keysLine, ColourScheme::Plain);
    if (!saved) return false;
    // Needs keepOpened to have run, which run sees to before its first key read.
    std::vector<Cp852Text>& base = *opened_;
    bool currentTaken = false;
    bool taken = false;
    for (std::size_t i = 0; i < fields.size() && i < saved->size(); ++i) {
        FormField& field = fields[i];
        const Cp852Text now = keptText((*saved)[i]);
        // Nothing new there: as this form opened it (or took it last).
        if (now == keptText(base[i]) || now == keptText(field.value)) continue;
        // Example: opened with 12 and still 12, a saved 15 is taken as value and as opened text.
        // If the judge has made it 13, the field keeps 13 and its opened text stays 12. For the
        // current field, text still in the editor counts as touched as well.
        const bool touched = field.value != base[i] || (i == current && typing);
        if (!touched) {
            // A text the check refuses changes neither the value nor the opened text, but the
            // field is still marked below.
            if (const std::optional<Cp852Text> shown = field.accept(tk.console(), areaText(field, now))) {
                field.value = *shown;
                // The opened text moves with the value; otherwise keepNow would report the taken
                // text as the judge's unsaved change, and the next save by others would find the
                // field touched.
                base[i] = *shown;
                currentTaken = currentTaken || i == current;
                taken = true;
            }
        }
        marked_[i] = true;
        drawField(tk, i);
    }
    if (taken && drawRest) drawRest();
    return currentTaken;
}

void Form::restore(Console& console, const KeptValues& values) {
    // The opened texts must be recorded before any value is put back, or the restored values would
    // pass for opened ones and no longer be reported as unsaved.
    if (!opened_) keepOpened();
    for (const KeptField& kept : values.accepted) {
        if (kept.index >= fields.size()) continue;
        FormField& field = fields[kept.index];
        if (nameOf(field) != kept.name) continue;
        if (const std::optional<Cp852Text> shown = field.accept(console, areaText(field, kept.text))) {
            field.value = *shown;
            changed = true;
        }
    }
    if (values.typing && values.typing->index < fields.size() &&
        nameOf(fields[values.typing->index]) == values.typing->name) {
        // Half typed text is not checked here: run puts it into the editor, and it is judged when
        // the field is left.
        startField_ = values.typing->index;
        startText_ = areaText(fields[values.typing->index], values.typing->text);
        changed = true;
    }
}

FormEnd Form::run(Toolkit& tk) {
    Console& console = tk.console();
    if (!opened_) keepOpened();
    for (std::size_t i = 0; i < fields.size(); ++i) drawField(tk, i);
    if (drawRest) drawRest();
    writeStatusRow(tk, keysLine, ColourScheme::Plain);

    // What the form holds unsaved, told before every key read: the fields
    // left with a new value, and the one being typed.
    const std::vector<Cp852Text>& opened = *opened_;
    // keep is called even when nothing is unsaved, so a text typed and then put back is forgotten
    // again. The opened texts are read through a reference, so what takeOthers changes there is
    // seen here.
    auto keepNow = [&](std::size_t current, const Cp852Text& text) {
        if (!keep) return;
        KeptValues kept;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].value != opened[i]) {
                kept.accepted.push_back(KeptField{i, nameOf(fields[i]), keptText(fields[i].value)});
            }
        }
        if (text != shownText(fields[current])) kept.typing = KeptField{current, nameOf(fields[current]), keptText(text)};
        keep(kept);
    };
    // Done in a destructor so that each return from run, and an exception passing through it, ends
    // with an empty report.
    struct KeptUntilTheEnd {
        std::function<void(const KeptValues&)>& keep;
        ~KeptUntilTheEnd() {
            if (keep) keep(KeptValues{});
        }
    } keptUntilTheEnd{keep};

    // Checks the current field's text; true when accepted (or unchanged).
    auto leave = [&](std::size_t i, const Cp852Text& text) {
        FormField& field = fields[i];
        // Unchanged text is not checked again: the field can be passed without setting changed,
        // and a mark on it stays.
        if (text == shownText(field)) return true;
        const std::optional<Cp852Text> shown = field.accept(console, text);
        if (!shown) return false;
        // The field holds the text accept gives back, which may differ from the one typed.
        field.value = *shown;
        changed = true;
        // The judge's own value now: no longer what another program saved.
        marked_[i] = false;
        drawField(tk, i);
        if (drawRest) drawRest();
        return true;
    };
    // Saves; the end of the form, or nothing when it stays open.
    auto trySave = [&]() -> std::optional<FormEnd> {
        const SaveAnswer answer = save();
        writeStatusRow(tk, keysLine, ColourScheme::Plain);
        if (answer == SaveAnswer::Saved) return FormEnd::Saved;
        if (answer == SaveAnswer::Reloaded) return FormEnd::Reloaded;
        // A question's window may have covered the form.
        if (drawWindows) drawWindows();
        for (std::size_t i = 0; i < fields.size(); ++i) drawField(tk, i);
        if (drawRest) drawRest();
        return std::nullopt;
    };

    std::size_t current = startField_ < fields.size() ? startField_ : 0;
    Cp852Text typed;  // what the current field shows while edited
    bool fresh = true;
    // A field restored half typed goes on where the typing stopped.
    bool resumeAtEnd = false;
    if (startText_) {
        typed = *startText_;
        fresh = false;
        resumeAtEnd = true;
    }
    while (!fields.empty()) {
        FormField& field = fields[current];
        // The editor starts from the accepted value, except after a refusal or a restore, when
        // typed holds the text to go on with.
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
                keepNow(current, Cp852Text(flagSign(edit.value())));
                // No key means that the watch saw another program's save. The editor starts again
                // only if the current field took a new value; otherwise the editing goes on as it
                // was.
                const std::optional<int> read = tk.readKeyWatching();
                if (!read) {
                    if (takeOthers(tk, current, Cp852Text(flagSign(edit.value())) != field.value)) {
                        edit = FlagEdit(field.value == "+"_cp852);
                    }
                    continue;
                }
                int code = *read;
                int second = code == key::Extended ? console.readKey() : 0;
                move = moveOf(code, second);
                if (move != Move::None) break;
                if (code == '1') code = '+';
                if (code == '0') code = '-';
                // An extended key that is no move is dropped whole, its second code having been
                // read above.
                if (code != key::Extended) edit = edit.onKey(code).state;
            }
            text = Cp852Text(flagSign(edit.value()));
        } else {
            FieldEdit edit(typed, field.width, FieldEditOptions{true});
            // End takes the cursor to the end of the restored text; at the first column the first
            // character typed would replace it all.
            if (resumeAtEnd) edit = edit.onKey(key::Extended).state.onKey(key::End).state;
            resumeAtEnd = false;
            for (;;) {
                tk.writeAt(area, field.y, edit.text(), ColourScheme::Active);
                // No characters are written, only the position counts: pos starts at 1, so area 14
                // and pos 3 give column 16.
                tk.writeAt(area + edit.pos() - 1, field.y, Cp852View(), ColourScheme::Active);
                keepNow(current, edit.text());
                const std::optional<int> read = tk.readKeyWatching();
                if (!read) {
                    if (takeOthers(tk, current, edit.text() != shownText(field))) {
                        edit = FieldEdit(field.value, field.width, FieldEditOptions{true});
                    }
                    continue;
                }
                const int code = *read;
                const int second = code == key::Extended ? console.readKey() : 0;
                move = moveOf(code, second);
                if (move != Move::None) break;
                FieldEdit::Step step = edit.onKey(code);
                // The editor takes an extended key in two steps, the second code going to the
                // state the first one returned.
                if (code == key::Extended) step = step.state.onKey(second);
                edit = step.state;
            }
            text = edit.text();
        }

        if (move == Move::Close) {
            // Text typed but not yet left counts as a change too, though changed may still be
            // false.
            const bool pending = text != shownText(field);
            if (!changed && !pending) return FormEnd::Dropped;
            if (readOnly || !askYesNo(tk, "Mentsem a változásokat? (i/n)"_cp852, keysLine)) return FormEnd::Dropped;
            // Answering i goes on as F2 does, through the check below, so a refused value keeps
            // the form open.
            move = Move::Save;
        }
        if (!leave(current, text)) {
            // Refused: the field stays current with the text as typed.
            typed = text;
            fresh = false;
            continue;
        }
        // Takes the editing colour off a field left unchanged, which leave does not redraw.
        drawField(tk, current);
        switch (move) {
            case Move::Next: current = (current + 1) % fields.size(); break;
            // The size is added first because the index is unsigned: with 5 fields, from 0 it
            // gives (0 + 5 - 1) % 5 = 4, the last one.
            case Move::Previous: current = (current + fields.size() - 1) % fields.size(); break;
            case Move::Save:
                if (const auto end = trySave()) return *end;
                break;
            // Neither gets here: the key loops end only on a move, and Close has either returned
            // or become Save.
            case Move::None:
            case Move::Close: break;
        }
    }
    // Reached only by a form without fields.
    return FormEnd::Dropped;
}

}  // namespace zk::entry
