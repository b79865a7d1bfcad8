#include <algorithm>
#include <array>
#include <string>

#include "tui/toolkit.h"

namespace zk {

namespace {

// Characters a text field takes as typed (code page 852): the blank, the
// letters, the Hungarian accented letters, the digits and a few signs.
bool isAcceptedCharacter(int code) {
    if (code == ' ') return true;
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return true;
    switch (code) {
        // á é í ó ö ő ú ü ű
        case 0xA0: case 0x82: case 0xA1: case 0xA2: case 0x94: case 0x8B: case 0xA3: case 0x81: case 0xFB:
        // Á É Í Ó Ö Ő Ú Ü Ű
        case 0xB5: case 0x90: case 0xD6: case 0xE0: case 0x99: case 0x8A: case 0xE9: case 0x9A: case 0xEB:
        case '-': case '_': case '/': case ',': case '@': case '?': case '+': case '*':
        case '(': case ')': case '^': case ':': case '\\':
            return true;
        default:
            return false;
    }
}

// The value area being edited: width characters, positions 1..width. Like
// the text buffer it stands for, it has room for 255 characters whatever the
// width, so a write at position 1 of a zero-width field lands in the spare
// room and is never shown.
class FieldBuffer {
public:
    FieldBuffer(Cp852View value, int width) : width_(width) {
        chars_.fill(' ');
        for (int p = 1; p <= width_ && p <= static_cast<int>(value.size()); ++p) {
            at(p) = value[static_cast<std::size_t>(p - 1)];
        }
    }
    char& at(int pos) { return chars_[static_cast<std::size_t>(pos)]; }
    Cp852Text text() const {
        return Cp852Text::fromBytes(std::string(chars_.begin() + 1, chars_.begin() + 1 + width_));
    }

private:
    std::array<char, 256> chars_{};  // index 0 unused
    int width_;
};

constexpr char Eacute = '\x82';  // é

}  // namespace

Cp852Text Toolkit::editField(int x, int y, Cp852View label, int width, Cp852View value, bool editable) {
    const Cp852Text passed(value);
    const int labelLength = static_cast<int>(label.size());
    writeAt(x, y, label + " "_cp852, ColourScheme::Plain);

    FieldBuffer buffer(passed, width);
    const int area = x + labelLength + 1;  // offset of position 1
    int pos = 1;
    char remembered = '\0';  // none yet

    while (editable) {
        writeAt(area, y, buffer.text(), ColourScheme::Active);
        writeAt(area + pos - 1, y, Cp852View(), ColourScheme::Active);

        int code = console_.readKey();
        if (code == key::Enter) break;
        if (code == key::Extended) {
            switch (console_.readKey()) {
                case key::Left:
                    if (pos > 1) --pos;
                    break;
                case key::Right:
                    if (pos < width) ++pos;
                    break;
                case key::Home:
                    pos = 1;
                    break;
                case key::End:
                    pos = width;
                    while (pos > 1 && buffer.at(pos - 1) == ' ') --pos;
                    break;
                case key::Del:
                    for (int p = pos; p < width; ++p) buffer.at(p) = buffer.at(p + 1);
                    buffer.at(width) = ' ';
                    break;
                default:
                    break;
            }
            continue;
        }
        if (code == key::Esc) return passed;
        if (code == key::Tab) {
            writeAt(area, y, passed, ColourScheme::Value);
            writeAt(area + pos - 1, y, Cp852View(), ColourScheme::Value);
            return passed;
        }
        if (code == key::Backspace) {
            if (pos > 1) {
                --pos;
                buffer.at(pos) = ' ';
            }
            continue;
        }
        if (code == '.') {
            // u. becomes "utca " and t. becomes "tér ", as far as the field
            // has room; then full stops are ignored until the next character.
            if (remembered == 'u' && pos + 2 <= width) {
                buffer.at(pos) = 't';
                buffer.at(pos + 1) = 'c';
                buffer.at(pos + 2) = 'a';
                if (pos + 3 <= width) buffer.at(pos + 3) = ' ';
                pos = std::min(pos + 4, width);
                remembered = '.';
            } else if (remembered == 't' && pos + 1 <= width) {
                buffer.at(pos) = Eacute;
                buffer.at(pos + 1) = 'r';
                if (pos + 2 <= width) buffer.at(pos + 2) = ' ';
                pos = std::min(pos + 3, width);
                remembered = '.';
            }
            if (remembered != '.') {
                buffer.at(pos) = '.';
                if (pos < width) ++pos;
            }
            continue;
        }
        if (isAcceptedCharacter(code)) {
            buffer.at(pos) = static_cast<char>(code);
            if (pos < width) ++pos;
            remembered = static_cast<char>(code);
        }
    }

    Cp852Text result = buffer.text();
    writeAt(area, y, result, ColourScheme::Value);
    return result;
}

bool Toolkit::editFlag(int x, int y, Cp852View label, bool value, bool editable) {
    const bool passed = value;
    const int area = x + static_cast<int>(label.size()) + 1;
    auto sign = [](bool yes) { return yes ? "+"_cp852 : "-"_cp852; };
    writeAt(x, y, label + " "_cp852, ColourScheme::Plain);

    if (editable) {
        // One code per pass: the 0 of an extended key does nothing here, and
        // its scan code is taken as an ordinary key on the next pass.
        for (;;) {
            writeAt(area, y, sign(value), ColourScheme::Active);
            int code = console_.readKey();
            if (code == key::Enter) break;
            if (code == '+') {
                value = true;
            } else if (code == '-') {
                value = false;
            } else if (code == ' ') {
                value = !value;
            } else if (code == key::Tab) {
                writeAt(area, y, sign(passed), ColourScheme::Value);
                return passed;
            } else if (code == key::Esc) {
                return passed;
            }
        }
    }
    writeAt(area, y, sign(value), ColourScheme::Value);
    return value;
}

Cp852Text Toolkit::showField(int x, int y, Cp852View label, int width, Cp852View value) {
    return editField(x, y, label, width, value, false);
}

bool Toolkit::showFlag(int x, int y, Cp852View label, bool value) { return editFlag(x, y, label, value, false); }

}  // namespace zk
