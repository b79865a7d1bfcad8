#pragma once
// The states of the fields being edited, without a console: a text field
// (FieldEdit) and a yes/no flag (FlagEdit). Each takes the key codes one at
// a time, as read, and gives back its next state and how the key ended the
// edit; the toolkit's editField and editFlag read the keys and draw, and a
// form of its own can drive the same states.

#include <array>
#include <cstdint>

#include "text/cp852_text.h"

namespace zk {

// How a key ended the edit of a field, and so what is drawn:
//   None    still editing: the value area again in Active, the cursor on pos;
//   Enter   accepted: the value area in Value; the result is the area;
//   Tab     cancelled: the value as passed in Value over the start of the
//           area, the cursor on pos; the result is the value as passed;
//   Escape  cancelled: nothing drawn, the field stays as last drawn; the
//           result is the value as passed.
enum class FieldEnd : std::uint8_t { None, Enter, Tab, Escape };

// The value area of a field: the value followed by blanks, cut to width
// characters.
Cp852Text fieldText(Cp852View value, int width);

// How a field takes its keys beyond the viewer's way of typing.
struct FieldEditOptions {
    // The first character typed on position 1, before anything of the text
    // has changed, blanks the whole area first: typing a new value over an
    // old one from its first column leaves nothing of the old one's tail.
    // Moving the cursor changes nothing of the text and keeps the option
    // armed; any change of the text (a character, Backspace, Del) disarms it.
    bool replaceOnFirstType = false;
};

// A text field of width positions being edited, in overwrite mode, with its
// accepted characters and the expansions of "u." into "utca " and "t." into
// "tér ". Options of a field's own (FieldEditOptions) are given to the
// constructor; the keys reach them through onKey alone.
class FieldEdit {
public:
    struct Step;

    // The edit's start: the value as passed kept for cancelling, the cursor
    // on position 1, no character remembered.
    FieldEdit(Cp852View value, int width, FieldEditOptions options = {});

    // The state after one key code (an extended key is two codes: 0, then
    // its scan code) and how it ended the edit.
    [[nodiscard]] Step onKey(int code) const;

    int width() const { return width_; }
    // The cursor position, 1 to width.
    int pos() const { return pos_; }
    // The character at position 1 to width.
    char at(int pos) const { return chars_[static_cast<std::size_t>(pos)]; }
    // The value area, width characters.
    Cp852Text text() const;
    const Cp852Text& passed() const { return passed_; }
    // The last accepted character typed, "." right after an expansion, '\0'
    // at the start: the key of the expansions.
    char remembered() const { return remembered_; }
    // The 0 of an extended key was the last code: the next is its scan code.
    bool scanCodeNext() const { return scanCodeNext_; }

private:
    char& cell(int pos) { return chars_[static_cast<std::size_t>(pos)]; }
    void onScanCode(int scanCode);
    void onFullStop();
    void type(char c);
    // The area blanked when the option asks for it, before a character is
    // typed on the cursor; every change of the text disarms it.
    void beforeChange();

    // Room for 255 characters whatever the width, index 0 unused: a write
    // at position 1 of a zero-width field lands in the spare room and is
    // never shown.
    std::array<char, 256> chars_{};
    Cp852Text passed_;
    int width_ = 0;
    int pos_ = 1;
    char remembered_ = '\0';
    bool scanCodeNext_ = false;
    bool replaceArmed_ = false;
};

struct FieldEdit::Step {
    FieldEdit state;
    FieldEnd end = FieldEnd::None;

    // Only the 0 of an extended key leaves a key incomplete: nothing is
    // drawn until its scan code.
    bool complete() const { return !state.scanCodeNext(); }
    // The field's result once it has ended: the area on Enter, the value as
    // passed on Tab and Esc.
    Cp852Text result() const { return end == FieldEnd::Enter ? state.text() : state.passed(); }
};

// A yes/no field being edited: "+" sets yes, "-" no, the blank turns one
// into the other. It takes one code per key press: the 0 of an extended key
// does nothing, and its scan code is an ordinary key.
class FlagEdit {
public:
    struct Step;

    explicit FlagEdit(bool value) : value_(value), passed_(value) {}

    [[nodiscard]] Step onKey(int code) const;

    bool value() const { return value_; }
    bool passed() const { return passed_; }

private:
    bool value_;
    bool passed_;
};

struct FlagEdit::Step {
    FlagEdit state;
    FieldEnd end = FieldEnd::None;

    // The flag's result once it has ended: the value on Enter, the value as
    // passed on Tab and Esc.
    bool result() const { return end == FieldEnd::Enter ? state.value() : state.passed(); }
};

// The sign a flag is shown with: "+" for yes, "-" for no.
Cp852View flagSign(bool value);

}  // namespace zk
