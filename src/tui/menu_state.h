#pragma once
// The state of a selection menu, without a console: its rows, the page of
// visible rows and the current row. It takes the key codes one at a time,
// as read, and gives back its next state and, when a key ends the menu,
// which key it was; the toolkit's runMenu reads the keys and draws.

#include <cstdint>
#include <optional>
#include <span>

#include "text/cp852_text.h"

namespace zk {

// Code of the key that ended a menu.
// Changed: no key, the toolkit's watch of the resting keyboard saw a change.
enum class MenuEnd : std::uint8_t { Enter = 0, Delete = 1, Insert = 2, Escape = 3, F1 = 4, Changed = 5 };

// Menu rows, 1-based: labels[0] is unused, labels[1..count] are the rows.
using MenuLabels = std::span<const Cp852Text>;

// The page of a menu while it reads keys: its row count, visible rows h, the
// row in the first visible line and the current row.
struct MenuPage {
    int count = 0;
    int visibleRows = 0;
    int top = 0;
    int current = 0;
};

// Kept by every key: 1 <= top <= current <= top + h - 1 <= count, given a
// start on a row 1 to count.
class MenuState {
public:
    struct Step;

    // count rows (labels[1..count]), at most height of them visible, the
    // page around the row current.
    MenuState(int count, int height, int current, MenuLabels labels);

    // The state after one key code (an extended key is two codes: 0, then
    // its scan code) and the key that ended the menu, if this one did.
    [[nodiscard]] Step onKey(int code) const;

    int count() const { return count_; }
    // h: the smaller of the height asked for and the row count.
    int visibleRows() const { return visibleRows_; }
    int top() const { return top_; }
    int current() const { return current_; }
    MenuPage page() const { return {count_, visibleRows_, top_, current_}; }
    // The row shown on line j (1 to h) of the page.
    int rowOnLine(int line) const { return top_ + line - 1; }
    // The 0 of an extended key was the last code: the next is its scan code.
    bool scanCodeNext() const { return scanCodeNext_; }

private:
    void showFromCurrent();
    std::optional<MenuEnd> onScanCode(int scanCode);
    void searchLetter(unsigned char upper);

    MenuLabels labels_;
    int count_;
    int visibleRows_;
    int top_ = 1;
    int current_;
    bool scanCodeNext_ = false;
};

struct MenuState::Step {
    MenuState state;
    std::optional<MenuEnd> end;

    // Only the 0 of an extended key leaves a key incomplete: the page is
    // drawn again after every complete key that does not end the menu.
    bool complete() const { return !state.scanCodeNext(); }
};

}  // namespace zk
