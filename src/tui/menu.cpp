#include <string>

#include "tui/toolkit.h"

namespace zk {

namespace {

// The upper-case form of a key that starts the letter search (code page 852),
// or 0 for a key that does not.
unsigned char searchLetter(int code) {
    if (code >= 'a' && code <= 'z') return static_cast<unsigned char>(code - 'a' + 'A');
    switch (code) {
        case 0xA0: return 0xB5;  // á Á
        case 0x82: return 0x90;  // é É
        case 0xA1: return 0xD6;  // í Í
        case 0xA2: return 0xE0;  // ó Ó
        case 0x94: return 0x99;  // ö Ö
        case 0x8B: return 0x8A;  // ő Ő
        case 0xA3: return 0xE9;  // ú Ú
        case 0x81: return 0x9A;  // ü Ü
        case 0xFB: return 0xEB;  // ű Ű
        default: return 0;
    }
}

}  // namespace

// The menu being run, seen from outside: set for the length of one runMenu
// call, also when the call is left by an exception.
struct Toolkit::RunningMenu {
    int count;
    int visibleRows;
    const int* top;
    const int* current;
};

class Toolkit::RunningMenuScope {
public:
    RunningMenuScope(const RunningMenu*& slot, const RunningMenu& menu) : slot_(slot), outer_(slot) { slot_ = &menu; }
    ~RunningMenuScope() { slot_ = outer_; }
    RunningMenuScope(const RunningMenuScope&) = delete;
    RunningMenuScope& operator=(const RunningMenuScope&) = delete;

private:
    const RunningMenu*& slot_;
    const RunningMenu* outer_;
};

std::optional<MenuPage> Toolkit::runningMenuPage() const {
    if (runningMenu_ == nullptr) return std::nullopt;
    return MenuPage{runningMenu_->count, runningMenu_->visibleRows, *runningMenu_->top, *runningMenu_->current};
}

MenuEnd Toolkit::runMenu(int x, int y, int count, int height, int width, MenuLabels labels, Cp852View title,
                         int& current) {
    if (height > count) height = count;
    const int h = height;
    menuVisibleRows_ = static_cast<std::uint8_t>(h);
    const std::size_t rowWidth = static_cast<std::size_t>(width > 0 ? width : 0);
    openWindow(x, y, x + width + 1, y + h + 1, title);

    // The page starts at the current row unless that leaves empty lines at
    // the bottom; then the last full page is shown.
    auto align = [&] {
        menuTop_ = current;
        if (current + h - 1 > count) menuTop_ = count - h + 1;
    };
    auto rowText = [&](int row) {
        Cp852Text text = labels[static_cast<std::size_t>(row)];
        text.resize(rowWidth);
        return text;
    };
    align();
    const RunningMenu page{count, h, &menuTop_, &current};
    const RunningMenuScope running(runningMenu_, page);

    for (;;) {
        if (count > 0) {
            for (int j = 1; j <= h; ++j) writeAt(1, j, rowText(menuTop_ + j - 1), ColourScheme::Plain);
            writeAt(1, current - menuTop_ + 1, rowText(current), ColourScheme::Active);
        }

        int code = console_.readKey();
        if (code == key::Enter) return MenuEnd::Enter;
        if (code == key::Esc) return MenuEnd::Escape;
        if (code == key::Extended) {
            switch (console_.readKey()) {
                case key::Del:
                    return MenuEnd::Delete;
                case key::Ins:
                    return MenuEnd::Insert;
                case key::F1:
                    return MenuEnd::F1;
                case key::Up:
                    if (current > 1) --current;
                    if (menuTop_ > current) menuTop_ = current;
                    break;
                case key::Down:
                    if (current < count) ++current;
                    if (menuTop_ + h - 1 < current) ++menuTop_;
                    break;
                case key::PgUp:
                    if (current > 1) {
                        current = h < current ? current - h : 1;
                        align();
                    }
                    break;
                case key::PgDn:
                    if (current < count) {
                        current = current < count - h ? current + h : count;
                        align();
                    }
                    break;
                case key::Home:
                    current = 1;
                    menuTop_ = 1;
                    break;
                case key::End:
                    current = count;
                    menuTop_ = count - h + 1;
                    break;
                default:
                    break;
            }
            continue;
        }
        if (unsigned char letter = searchLetter(code); letter != 0) {
            for (int row = 1; row <= count; ++row) {
                const Cp852Text& label = labels[static_cast<std::size_t>(row)];
                if (!label.empty() && static_cast<unsigned char>(label[0]) == letter) {
                    current = row;
                    align();
                    break;
                }
            }
        }
    }
}

}  // namespace zk
