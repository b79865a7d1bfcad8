#include "shell/console/title_box.h"

namespace zk {

void showTitleBox(Toolkit& toolkit) {
    toolkit.openWindow(28, 8, 52, 14, Cp852View());
    toolkit.writeAt(8, 1, "Zerkam 15"_cp852, ColourScheme::Heading);
    toolkit.writeAt(13, 5, "2002.07.29."_cp852, ColourScheme::Plain);
}

void showClosingBox(Toolkit& toolkit) {
    Console& console = toolkit.console();
    console.clearScreen();
    toolkit.closeWindow(1, 1, 78, 24);
    showTitleBox(toolkit);
    console.readKey();
    toolkit.closeWindow(28, 8, 52, 14);
}

}  // namespace zk
