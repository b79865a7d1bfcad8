#pragma once
// Colour schemes, framed windows with their animations, window-relative text
// placement and the sliding status-line message; field display and editing;
// the selection menu. Texts are code page 852 (Cp852Text, Cp852View).

#include <cstdint>
#include <optional>
#include <span>

#include "text/cp852_text.h"
#include "tui/console.h"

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

// Code of the key that ended a menu.
enum class MenuEnd : std::uint8_t { Enter = 0, Delete = 1, Insert = 2, Escape = 3, F1 = 4 };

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
    void writeAt(int x, int y, Cp852View text, ColourScheme scheme);
    // Returns the code of the key read at the middle step.
    int showMessage(int row, Cp852View message, Cp852View statusText, ColourScheme scheme);

    // Field display and editing.
    Cp852Text editField(int x, int y, Cp852View label, int width, Cp852View value, bool editable);
    bool editFlag(int x, int y, Cp852View label, bool value, bool editable);
    // A field or flag shown, not edited: the label, then the value cut or
    // padded to its width; returns the value as shown.
    Cp852Text showField(int x, int y, Cp852View label, int width, Cp852View value);
    bool showFlag(int x, int y, Cp852View label, bool value);

    // The selection menu; current is in and out.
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
    struct RunningMenu;
    class RunningMenuScope;
    void drawFrameLevel(int x1, int y1, int x2, int y2, int k);

    Console& console_;
    std::uint8_t originColumn_ = 1;  // textOrigin
    std::uint8_t originRow_ = 1;
    std::uint8_t menuVisibleRows_ = 0;
    int menuTop_ = 1;
    const RunningMenu* runningMenu_ = nullptr;  // set while runMenu reads keys
};

}  // namespace zk
