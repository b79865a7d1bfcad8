// The selection menu: its window, the drawing of its page, and the loop
// that reads the keys and feeds them to its state (MenuState).

#include "tui/toolkit.h"

namespace zk {

// The menu being run, seen from outside: set for the length of one runMenu
// call, also when the call is left by an exception.
class Toolkit::RunningMenuScope {
public:
    RunningMenuScope(const MenuState*& slot, const MenuState& menu) : slot_(slot), outer_(slot) { slot_ = &menu; }
    ~RunningMenuScope() { slot_ = outer_; }
    RunningMenuScope(const RunningMenuScope&) = delete;
    RunningMenuScope& operator=(const RunningMenuScope&) = delete;

private:
    const MenuState*& slot_;
    const MenuState* outer_;
};

std::optional<MenuPage> Toolkit::runningMenuPage() const {
    if (runningMenu_ == nullptr) return std::nullopt;
    return runningMenu_->page();
}

// Every row of the page in Plain, then the current row in Active; a row is
// its label cut or filled with blanks to the width. An empty menu draws
// nothing.
void Toolkit::drawMenuPage(const MenuState& menu, MenuLabels labels, int width) {
    if (menu.count() <= 0) return;
    const std::size_t rowWidth = static_cast<std::size_t>(width > 0 ? width : 0);
    auto rowText = [&](int row) {
        Cp852Text text = labels[static_cast<std::size_t>(row)];
        text.resize(rowWidth);
        return text;
    };
    for (int j = 1; j <= menu.visibleRows(); ++j) writeAt(1, j, rowText(menu.rowOnLine(j)), ColourScheme::Plain);
    writeAt(1, menu.current() - menu.top() + 1, rowText(menu.current()), ColourScheme::Active);
}

std::optional<int> Toolkit::readKeyWatching() {
    if (!restWatch_.changed) return console_.readKey();
    for (;;) {
        if (const std::optional<int> code = console_.readKeyWithin(restWatch_.intervalMs)) return code;
        if (restWatch_.changed()) return std::nullopt;
    }
}

MenuEnd Toolkit::runMenu(int x, int y, int count, int height, int width, MenuLabels labels, Cp852View title,
                         int& current) {
    MenuState menu(count, height, current, labels);
    const int h = menu.visibleRows();
    menuVisibleRows_ = static_cast<std::uint8_t>(h);
    openWindow(x, y, x + width + 1, y + h + 1, title);
    menuTop_ = menu.top();
    const RunningMenuScope running(runningMenu_, menu);

    for (;;) {
        drawMenuPage(menu, labels, width);
        // One key: the caller's current row and the page follow every code.
        for (;;) {
            // The scan code of an extended key is there at once: only a new
            // key is waited for while watching.
            int code = 0;
            if (menu.scanCodeNext()) {
                code = console_.readKey();
            } else if (const std::optional<int> read = readKeyWatching()) {
                code = *read;
            } else {
                return MenuEnd::Changed;
            }
            const MenuState::Step step = menu.onKey(code);
            menu = step.state;
            current = menu.current();
            menuTop_ = menu.top();
            if (step.end) return *step.end;
            if (step.complete()) break;
        }
    }
}

}  // namespace zk
