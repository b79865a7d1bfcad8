#pragma once
// The box shown at start-up until a key is pressed, and again at shut-down.

#include "tui/toolkit.h"

namespace zk {

// Opens the box (28, 8)-(52, 14); the caller closes it with
// closeWindow(28, 8, 52, 14).
void showTitleBox(Toolkit& toolkit);

// The shut-down: the screen cleared, the main window's closing animation,
// the closing box until a key is pressed, the box removed.
void showClosingBox(Toolkit& toolkit);

}  // namespace zk
