#pragma once
// Colour schemes, framed windows with their animations, window-relative text
// placement and the sliding status-line message; field display and editing;
// the selection menu. Texts are code page 852 (Cp852Text, Cp852View).

#include <cstdint>
#include <functional>
#include <optional>

#include "text/cp852_text.h"
#include "tui/console.h"
#include "tui/menu_state.h"

namespace zk {

enum class ColourScheme : std::uint8_t {
    Plain = 0,      // dark grey on black: labels, menu rows, the status line
    Active = 1,     // yellow on light grey: the field being edited, the current menu row
    Heading = 2,    // white on black: window titles, list headings
    Frame = 3,      // light blue on black: frames and the blanks inside them
    Value = 4,      // dark grey on light grey: field values on display
    Alert = 5,      // light red on black: status-line messages
    Highlight = 6,  // yellow on black: placements, list separators
};

// The attribute (background * 16 + foreground) of a scheme 0..6; 0 for any
// other value.
std::uint8_t schemeAttribute(ColourScheme scheme);

// The last row of the screen, under the main window: the status line, where
// showMessage slides its messages.
inline constexpr int StatusRow = 25;

// A framed window by its corners, columns and rows counted from 1, as
// openWindow and closeWindow take it.
struct WindowFrame {
    int left;
    int top;
    int right;
    int bottom;
};

// What the menus (and a program's own key loops) watch while the keyboard
// rests: every interval without a key, changed() is asked; when it says
// true, the wait for the key ends so that the screen can be drawn afresh.
struct RestWatch {
    int intervalMs = 250;
    std::function<bool()> changed;  // none: keys are only read
};

class Toolkit {
public:
    explicit Toolkit(Console& console) : console_(console) {}

    Console& console() { return console_; }

    // Puts the text origin back at (1, 1).
    void initToolkit();
    // 0..6 become the console's colours; any other value changes nothing.
    void setScheme(ColourScheme scheme);
    void openWindow(int x1, int y1, int x2, int y2, Cp852View title);
    void closeWindow(int x1, int y1, int x2, int y2);
    void openWindow(const WindowFrame& frame, Cp852View title) {
        openWindow(frame.left, frame.top, frame.right, frame.bottom, title);
    }
    void closeWindow(const WindowFrame& frame) { closeWindow(frame.left, frame.top, frame.right, frame.bottom); }
    void writeAt(int x, int y, Cp852View text, ColourScheme scheme);
    // While one lives, windows open and close at once, without their
    // animation: for a screen drawn afresh over itself (what it shows has
    // changed), which should not seem to open again.
    class AtOnce {
    public:
        explicit AtOnce(Toolkit& toolkit) : toolkit_(toolkit), outer_(toolkit.atOnce_) { toolkit_.atOnce_ = true; }
        ~AtOnce() { toolkit_.atOnce_ = outer_; }
        AtOnce(const AtOnce&) = delete;
        AtOnce& operator=(const AtOnce&) = delete;

    private:
        Toolkit& toolkit_;
        bool outer_;
    };
    // Returns the code of the key read at the middle step.
    int showMessage(int row, Cp852View message, Cp852View statusText, ColourScheme scheme);

    // Field display and editing: the label and one blank in Plain, then the
    // value area. A field or flag shown, not edited: the value cut or padded
    // to its width in Value; returns the value as shown.
    Cp852Text showField(int x, int y, Cp852View label, int width, Cp852View value);
    bool showFlag(int x, int y, Cp852View label, bool value);
    // A field or flag edited until Enter, Tab or Esc (FieldEdit, FlagEdit);
    // editable = false only shows it (showField, showFlag).
    Cp852Text editField(int x, int y, Cp852View label, int width, Cp852View value, bool editable);
    bool editFlag(int x, int y, Cp852View label, bool value, bool editable);

    // The watch of the resting keyboard; none unless set.
    void setRestWatch(RestWatch watch) { restWatch_ = std::move(watch); }
    // One key code; nothing when the watch saw a change before a key came.
    std::optional<int> readKeyWatching();

    // The selection menu; current is in and out. With a watch set, a
    // change seen while it waits for a key ends it with MenuEnd::Changed,
    // current kept, for the caller to run it again over what changed.
    MenuEnd runMenu(int x, int y, int count, int height, int width, MenuLabels labels, Cp852View title,
                    int& current);

    int originColumn() const { return originColumn_; }
    int originRow() const { return originRow_; }
    int menuVisibleRows() const { return menuVisibleRows_; }
    // The current row's page during and after the last runMenu.
    int menuTop() const { return menuTop_; }
    // The page of the menu whose runMenu is running on this toolkit
    // (observers such as tests read it before each key read); empty when no
    // menu is running.
    std::optional<MenuPage> runningMenuPage() const;

private:
    class RunningMenuScope;
    void drawFrameLevel(int x1, int y1, int x2, int y2, int k);
    // A field's label and its blank in Plain; returns the offset of the
    // value area.
    int drawFieldLabel(int x, int y, Cp852View label);
    // The cursor on position pos of a value area starting at offset area.
    void placeFieldCursor(int area, int y, int pos, ColourScheme scheme);
    void drawMenuPage(const MenuState& menu, MenuLabels labels, int width);

    Console& console_;
    std::uint8_t originColumn_ = 1;  // textOrigin
    std::uint8_t originRow_ = 1;
    std::uint8_t menuVisibleRows_ = 0;
    int menuTop_ = 1;
    const MenuState* runningMenu_ = nullptr;  // set while runMenu reads keys
    RestWatch restWatch_;
    bool atOnce_ = false;
};

}  // namespace zk
