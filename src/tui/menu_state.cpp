#include "tui/menu_state.h"

#include "text/hungarian_letters.h"
#include "tui/keys.h"

namespace zk {

MenuState::MenuState(int count, int height, int current, MenuLabels labels)
    : labels_(labels), count_(count), visibleRows_(height > count ? count : height), current_(current) {
    showFromCurrent();
}

// The page starts at the current row unless that leaves empty lines at the
// bottom; then the last full page is shown.
void MenuState::showFromCurrent() {
    top_ = current_;
    if (current_ + visibleRows_ - 1 > count_) top_ = count_ - visibleRows_ + 1;
}

MenuState::Step MenuState::onKey(int code) const {
    Step step{*this, std::nullopt};
    MenuState& next = step.state;
    if (scanCodeNext_) {
        next.scanCodeNext_ = false;
        step.end = next.onScanCode(code);
        return step;
    }
    if (code == key::Enter) {
        step.end = MenuEnd::Enter;
    } else if (code == key::Esc) {
        step.end = MenuEnd::Escape;
    } else if (code == key::Extended) {
        next.scanCodeNext_ = true;
    } else if (code > 0 && code <= 0xFF && cp852::isHungarianLowerCase(static_cast<unsigned char>(code))) {
        next.searchLetter(cp852::hungarianUpperCase(static_cast<unsigned char>(code)));
    }
    return step;
}

std::optional<MenuEnd> MenuState::onScanCode(int scanCode) {
    const int h = visibleRows_;
    switch (scanCode) {
        case key::Del:
            return MenuEnd::Delete;
        case key::Ins:
            return MenuEnd::Insert;
        case key::F1:
            return MenuEnd::F1;
        case key::Up:
            if (current_ > 1) --current_;
            if (top_ > current_) top_ = current_;
            break;
        case key::Down:
            if (current_ < count_) ++current_;
            if (top_ + h - 1 < current_) ++top_;
            break;
        case key::PgUp:
            if (current_ > 1) {
                current_ = h < current_ ? current_ - h : 1;
                showFromCurrent();
            }
            break;
        case key::PgDn:
            if (current_ < count_) {
                current_ = current_ < count_ - h ? current_ + h : count_;
                showFromCurrent();
            }
            break;
        case key::Home:
            current_ = 1;
            top_ = 1;
            break;
        case key::End:
            current_ = count_;
            top_ = count_ - h + 1;
            break;
        default:
            break;
    }
    return std::nullopt;
}

// The first row from row 1 on whose label starts with the letter, byte for
// byte; none found changes nothing.
void MenuState::searchLetter(unsigned char upper) {
    for (int row = 1; row <= count_; ++row) {
        const Cp852Text& label = labels_[static_cast<std::size_t>(row)];
        if (!label.empty() && static_cast<unsigned char>(label[0]) == upper) {
            current_ = row;
            showFromCurrent();
            return;
        }
    }
}

}  // namespace zk
