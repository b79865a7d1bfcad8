#pragma once
// A form of the entry program: fields on fixed places of a window, edited
// one at a time. The current field takes its keys through FieldEdit (with
// replaceOnFirstType: typing from the first column replaces the old text)
// or FlagEdit; the form itself takes the keys that move between fields and
// end it:
//   Enter, Tab          the field is checked and left for the next one;
//   Shift-Tab, Up       the field is checked and left for the one before;
//   F2                  the field is checked, then the form is saved and
//                       closes (a failed save keeps it open);
//   Esc                 the form closes; when something was changed the
//                       question "Mentsem a változásokat? (i/n)" comes
//                       first: i saves as F2 does, n drops the changes.
// A refused value sounds the error beep (its check says how often) and the
// field stays current with the text as typed. Once a field is left with an
// accepted value the form's own step runs (the day form recomputes and
// draws the derived values there).

#include <functional>
#include <optional>
#include <vector>

#include "entry/forms/recovery_file.h"
#include "screens/field_place.h"
#include "text/cp852_text.h"
#include "tui/toolkit.h"

namespace zk::entry {

// Writes a text on row 25 from column 2 (as the status line stands), filled
// with blanks to 78 characters, whatever window is open.
void writeStatusRow(Toolkit& toolkit, Cp852View text, ColourScheme scheme);

// A question on row 25 answered with i or n (upper case too; Esc is n);
// every other key is ignored. The row shows restore afterwards.
bool askYesNo(Toolkit& toolkit, Cp852View question, Cp852View restore);

struct FormField {
    int x = 0;
    int y = 0;
    Cp852Text label;
    int width = 0;     // 1 for a flag
    bool flag = false; // shown as "+" or "-"
    Cp852Text value;   // the value area's text as last accepted (a flag: "+" or "-")
    // Checks an entered text (the whole area); the text to show when it is
    // accepted (and the form's record set from it), nothing when refused,
    // the beeps sounded.
    std::function<std::optional<Cp852Text>(Console&, const Cp852Text&)> accept;
    // What the offer of kept values calls it; the label without its blanks
    // when empty.
    Cp852Text name;
    // The field's text as the form's record holds it now (as value shows
    // it): what another program's save is read with (Form::othersSaved).
    std::function<Cp852Text()> current;
};

// A field where a viewer screen's layout places it, showing value (a flag:
// "+" or "-"); its check is the caller's to set.
FormField formFieldAt(const FieldPlace& place, Cp852Text value);
FormField formFlagAt(const FieldPlace& place, bool value);

enum class FormEnd { Saved, Dropped, Reloaded };

// What a save gives the form back.
enum class SaveAnswer { Saved, Failed, Reloaded };

struct Form {
    std::vector<FormField> fields;
    // Draws what is not a field (labels, derived values); run once at the
    // start and after every field left with an accepted value.
    std::function<void()> drawRest;
    // Saves the form's values; says why not on row 25 itself.
    std::function<SaveAnswer()> save;
    // The keys of the form, on row 25 while it runs.
    Cp852Text keysLine;
    // Starts with a change (a new team: closing asks before dropping it).
    bool changed = false;
    bool readOnly = false;
    // Told before every key read what the form holds unsaved (nothing once
    // the form has ended), so that an interruption can keep it.
    std::function<void(const KeptValues&)> keep;
    // Asked while the keyboard rests and the toolkit's watch has seen
    // another program's save: each field's text as that save holds it (in
    // the order of fields), or nothing to take. A field the judge has not
    // touched takes its text through its check, is drawn marked (Highlight)
    // and counts as opened with it; a field touched or being typed in
    // keeps what the judge gave it, marked too, for the save to ask about.
    // It may set keysLine anew; row 25 is written again after it.
    std::function<std::optional<std::vector<Cp852Text>>()> othersSaved;
    // Opens the form's windows again at once, as they were opened, for
    // after a save whose question window covered them (and left the text
    // origin at the screen's corner); the fields and drawRest are drawn
    // into them after it.
    std::function<void()> drawWindows;

    // Puts values kept by an interrupted form back (unsaved): each accepted
    // one through its field's check, the one being typed into its editor,
    // which the form starts in. A value whose field is not where it was
    // (another place or name) is passed over.
    void restore(Console& console, const KeptValues& values);

    FormEnd run(Toolkit& toolkit);

    // The fields drawn marked: taken from another program's save.
    const std::vector<bool>& marked() const { return marked_; }

private:
    void keepOpened();
    void drawField(Toolkit& tk, std::size_t i) const;
    // Takes another program's save (othersSaved): true when the current
    // field, not typed in, took a new value (its editor starts again).
    bool takeOthers(Toolkit& tk, std::size_t current, bool typing);

    // The values the form opened with, or took from another program's save.
    std::optional<std::vector<Cp852Text>> opened_;
    std::vector<bool> marked_;
    std::size_t startField_ = 0;
    std::optional<Cp852Text> startText_;
};

// Each field's text as its record holds it now (FormField::current; the
// value shown for a field without one).
std::vector<Cp852Text> currentTexts(const Form& form);

// The keys of a form as row 25 shows them (entry_status.h).
Cp852View formKeysLine();

}  // namespace zk::entry
