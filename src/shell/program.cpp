#include "shell/program.h"

#include <memory>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "screens/screen_context.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
#include "shell/main_menu.h"
#include "shell/status_line.h"
#include "shell/title_box.h"
#include "tui/toolkit.h"

namespace zk {

namespace {

constexpr int StatusRow = 25;

void shutDown(Console& console, Toolkit& tk) {
    console.clearScreen();
    tk.closeWindow(1, 1, 78, 24);
    showTitleBox(tk);
    console.readKey();
    tk.closeWindow(28, 8, 52, 14);
}

}  // namespace

ProgramResult runProgram(Console& console, const std::vector<std::string>& args) {
    Toolkit tk(console);
    return runProgram(tk, args);
}

ProgramResult runProgram(Toolkit& tk, const std::vector<std::string>& args) {
    Console& console = tk.console();
    // Refused before anything is drawn; main() says why (answerCommandLine).
    if (!args.empty() && !dataDirectoryFits(args[0])) return ProgramResult{WrongCommandLineCode, ""};
    auto competition = std::make_unique<Competition>();
    const Cp852Text statusLine = makeStatusLine();

    tk.initToolkit();
    console.clearScreen();
    tk.writeAt(1, StatusRow - 1, statusLine, ColourScheme::Plain);
    showTitleBox(tk);
    competition->dataDirectory = args.empty() ? std::string_view() : std::string_view(args[0]);
    console.readKey();
    tk.closeWindow(28, 8, 52, 14);
    tk.openWindow(1, 1, 80, 24, "Zerkam 15 kiértékelés (csak olvasás)"_cp852);

    switch (loadCompetition(*competition)) {
        case LoadResult::ReadError:
            return ProgramResult{ReadErrorCode, "Runtime error " + std::to_string(ReadErrorCode)};
        case LoadResult::CannotOpen:
            tk.showMessage(StatusRow, "Az adatállományt nem lehet megnyitni."_cp852, statusLine, ColourScheme::Alert);
            break;
        case LoadResult::Loaded: {
            scoreCompetition(*competition);
            ScreenContext context{tk, *competition, statusLine};
            MainMenuState state;
            runMainMenu(context, state);
            break;
        }
    }
    shutDown(console, tk);
    return ProgramResult{};
}

}  // namespace zk
