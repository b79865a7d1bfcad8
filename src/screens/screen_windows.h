#pragma once
// The rectangles of the screens' windows, in the right part of the main
// window beside the menus, and opening and closing them by rectangle.

#include "tui/toolkit.h"

namespace zk {

struct WindowRect {
    int x1, y1, x2, y2;
};

// Day sheet, rankings, team overall sheet.
inline constexpr WindowRect FullScreenWindow{33, 2, 78, 23};
// Roster, and the first window of the basic data.
inline constexpr WindowRect UpperScreenWindow{33, 2, 78, 13};
// The basic data's window of one day's maxima.
inline constexpr WindowRect LowerScreenWindow{33, 14, 78, 23};

inline void openWindowAt(Toolkit& toolkit, const WindowRect& r, Cp852View title) {
    toolkit.openWindow(r.x1, r.y1, r.x2, r.y2, title);
}

inline void closeWindowAt(Toolkit& toolkit, const WindowRect& r) { toolkit.closeWindow(r.x1, r.y1, r.x2, r.y2); }

}  // namespace zk
