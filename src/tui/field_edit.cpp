#include "tui/field_edit.h"

#include <algorithm>
#include <string>

#include "text/hungarian_letters.h"
#include "tui/keys.h"

namespace zk {

namespace {

// Characters a text field takes as typed (code page 852): the blank, the
// Hungarian letters, the digits and a few signs.
bool isAcceptedCharacter(int code) {
    if (code < 0 || code > 0xFF) return false;
    if (code == ' ' || (code >= '0' && code <= '9')) return true;
    if (cp852::isHungarianLetter(static_cast<unsigned char>(code))) return true;
    switch (code) {
        case '-': case '_': case '/': case ',': case '@': case '?': case '+': case '*':
        case '(': case ')': case '^': case ':': case '\\':
            return true;
        default:
            return false;
    }
}

}  // namespace

Cp852Text fieldText(Cp852View value, int width) {
    Cp852Text text(value);
    text.resize(static_cast<std::size_t>(std::max(width, 0)));
    return text;
}

FieldEdit::FieldEdit(Cp852View value, int width, FieldEditOptions options)
    : passed_(value), width_(width), replaceArmed_(options.replaceOnFirstType) {
    chars_.fill(' ');
    for (int p = 1; p <= width_ && p <= static_cast<int>(value.size()); ++p) {
        cell(p) = value[static_cast<std::size_t>(p - 1)];
    }
}

Cp852Text FieldEdit::text() const {
    return Cp852Text::fromBytes(std::string(chars_.begin() + 1, chars_.begin() + 1 + width_));
}

FieldEdit::Step FieldEdit::onKey(int code) const {
    Step step{*this};
    FieldEdit& next = step.state;
    if (scanCodeNext_) {
        next.scanCodeNext_ = false;
        next.onScanCode(code);
        return step;
    }
    switch (code) {
        case key::Enter:
            step.end = FieldEnd::Enter;
            break;
        case key::Extended:
            next.scanCodeNext_ = true;
            break;
        case key::Esc:
            step.end = FieldEnd::Escape;
            break;
        case key::Tab:
            step.end = FieldEnd::Tab;
            break;
        case key::Backspace:
            next.replaceArmed_ = false;
            if (next.pos_ > 1) {
                --next.pos_;
                next.cell(next.pos_) = ' ';
            }
            break;
        case '.':
            next.onFullStop();
            break;
        default:
            if (isAcceptedCharacter(code)) next.type(static_cast<char>(code));
            break;
    }
    return step;
}

void FieldEdit::onScanCode(int scanCode) {
    switch (scanCode) {
        case key::Left:
            if (pos_ > 1) --pos_;
            break;
        case key::Right:
            if (pos_ < width_) ++pos_;
            break;
        case key::Home:
            pos_ = 1;
            break;
        case key::End:
            pos_ = width_;
            while (pos_ > 1 && cell(pos_ - 1) == ' ') --pos_;
            break;
        case key::Del:
            replaceArmed_ = false;
            for (int p = pos_; p < width_; ++p) cell(p) = cell(p + 1);
            cell(width_) = ' ';
            break;
        default:
            break;
    }
}

// u. becomes "utca " and t. becomes "tér ", as far as the field has room;
// then full stops are ignored until the next character. A full stop that
// expands nothing is typed, and leaves the remembered character as it was.
void FieldEdit::onFullStop() {
    if (remembered_ == 'u' && pos_ + 2 <= width_) {
        cell(pos_) = 't';
        cell(pos_ + 1) = 'c';
        cell(pos_ + 2) = 'a';
        if (pos_ + 3 <= width_) cell(pos_ + 3) = ' ';
        pos_ = std::min(pos_ + 4, width_);
        remembered_ = '.';
    } else if (remembered_ == 't' && pos_ + 1 <= width_) {
        const Cp852View er = "ér"_cp852;
        cell(pos_) = er[0];
        cell(pos_ + 1) = er[1];
        if (pos_ + 2 <= width_) cell(pos_ + 2) = ' ';
        pos_ = std::min(pos_ + 3, width_);
        remembered_ = '.';
    }
    if (remembered_ != '.') {
        beforeChange();
        cell(pos_) = '.';
        if (pos_ < width_) ++pos_;
    }
}

// Overwrite mode: the character replaces the one at the cursor, and the
// cursor stays on the last position.
void FieldEdit::type(char c) {
    beforeChange();
    cell(pos_) = c;
    if (pos_ < width_) ++pos_;
    remembered_ = c;
}

void FieldEdit::beforeChange() {
    if (replaceArmed_ && pos_ == 1) {
        for (int p = 1; p <= width_; ++p) cell(p) = ' ';
    }
    replaceArmed_ = false;
}

FlagEdit::Step FlagEdit::onKey(int code) const {
    Step step{*this};
    switch (code) {
        case key::Enter:
            step.end = FieldEnd::Enter;
            break;
        case key::Tab:
            step.end = FieldEnd::Tab;
            break;
        case key::Esc:
            step.end = FieldEnd::Escape;
            break;
        case '+':
            step.state.value_ = true;
            break;
        case '-':
            step.state.value_ = false;
            break;
        case ' ':
            step.state.value_ = !value_;
            break;
        default:
            break;
    }
    return step;
}

Cp852View flagSign(bool value) { return value ? "+"_cp852 : "-"_cp852; }

}  // namespace zk
