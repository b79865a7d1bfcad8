#include "shell/console/title_box.h"

namespace zk {

void showTitleBox(Toolkit& toolkit) {
    toolkit.openWindow(TitleBoxFrame, Cp852View());
    toolkit.writeAt(8, 1, "Zerkam 15"_cp852, ColourScheme::Heading);
    toolkit.writeAt(13, 5, "2002.07.29."_cp852, ColourScheme::Plain);
}

void openMainWindow(Toolkit& toolkit, Cp852View statusLine, Cp852View title) {
    Console& console = toolkit.console();
    toolkit.initToolkit();
    console.clearScreen();
    toolkit.writeAt(1, StatusRow - 1, statusLine, ColourScheme::Plain);
    showTitleBox(toolkit);
    console.readKey();
    toolkit.closeWindow(TitleBoxFrame);
    toolkit.openWindow(MainWindowFrame, title);
}

void showClosingBox(Toolkit& toolkit) {
    Console& console = toolkit.console();
    console.clearScreen();
    toolkit.closeWindow(ClosingFrame);
    showTitleBox(toolkit);
    console.readKey();
    toolkit.closeWindow(TitleBoxFrame);
}

}  // namespace zk
