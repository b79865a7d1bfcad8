#include "shell/console/program.h"

#include <memory>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "screens/screen_context.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
#include "shell/console/main_menu.h"
#include "shell/console/status_line.h"
#include "shell/console/title_box.h"
#include "tui/toolkit.h"

namespace zk {

namespace {

constexpr int StatusRow = 25;

}  // namespace

ProgramResult runProgram(Console& console, const std::vector<std::string>& args) {
    Toolkit tk(console);
    return runProgram(tk, args);
}

ProgramResult runProgram(Toolkit& tk, const std::vector<std::string>& args) {
    Console& console = tk.console();
    // Refused before anything is drawn; main() says why (answerCommandLine).
    const std::string dataDirectory = resolveDataDirectory(dataDirectoryArgument(args));
    if (!dataDirectoryFits(dataDirectory)) return ProgramResult{WrongCommandLineCode, "", ""};
    const Cp852Text statusLine = makeStatusLine();

    tk.initToolkit();
    console.clearScreen();
    tk.writeAt(1, StatusRow - 1, statusLine, ColourScheme::Plain);
    showTitleBox(tk);
    console.readKey();
    tk.closeWindow(28, 8, 52, 14);
    tk.openWindow(1, 1, 80, 24, "Zerkam 15 kiértékelés (csak olvasás)"_cp852);

    const std::string path = dataFilePath(dataDirectory);
    LoadResult load = loadCompetition(path);
    if (load) {
        const std::unique_ptr<Competition> competition = load.takeCompetition();
        competition->dataDirectory = dataDirectory;
        scoreCompetition(*competition);
        ScreenContext context{tk, *competition, statusLine};
        MainMenuState state;
        runMainMenu(context, state);
    } else if (load.error().isRuntimeError100()) {
        return ProgramResult{ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode), ""};
    } else {
        tk.showMessage(StatusRow, "Az adatállományt nem lehet megnyitni."_cp852, statusLine, ColourScheme::Alert);
        showClosingBox(tk);
        return ProgramResult{CannotOpenDataFileCode, "",
                             "zerkam15: " + cannotOpenDataFileMessage(path, load.error().reason()) + "\n"};
    }
    showClosingBox(tk);
    return ProgramResult{};
}

}  // namespace zk
