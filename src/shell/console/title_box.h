#pragma once
// The box shown at start-up until a key is pressed, and again at shut-down,
// and the main window every program on the console opens after it.

#include "tui/toolkit.h"

namespace zk {

inline constexpr WindowFrame TitleBoxFrame{28, 8, 52, 14};
// The main window: every row above the status line.
inline constexpr WindowFrame MainWindowFrame{1, 1, 80, 24};
// The frame whose closing animation ends a program: the main window's, as
// the closing has always drawn it, two columns short on the right.
inline constexpr WindowFrame ClosingFrame{1, 1, 78, 24};

// Opens the box at TitleBoxFrame; the caller closes it with
// closeWindow(TitleBoxFrame).
void showTitleBox(Toolkit& toolkit);

// The start-up of a program on the console: the toolkit initialised, the
// screen cleared, the status line under the main window, the title box
// until a key is pressed, then the main window with its title.
void openMainWindow(Toolkit& toolkit, Cp852View statusLine, Cp852View title);

// The shut-down: the screen cleared, the main window's closing animation,
// the closing box until a key is pressed, the box removed.
void showClosingBox(Toolkit& toolkit);

}  // namespace zk
