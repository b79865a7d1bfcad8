#include "shell/program.h"

#include <memory>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "screens/screen_context.h"
#include "shell/main_menu.h"
#include "shell/status_line.h"
#include "shell/title_box.h"
#include "tui/toolkit.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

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

std::optional<std::string> commandLineInfo(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    if (args[0] == "--version") return std::string("zerkam15 ") + ZK_VERSION + "\n";
    if (args[0] == "--help") {
        return std::string(
            "Usage: zerkam15 [DATADIR/]\n"
            "Results viewer of the Zerkam 15 team competition (read-only).\n"
            "Reads DATADIR/15korvex.dat (the directory is joined to the file name as\n"
            "given, so it needs its trailing separator); without DATADIR the current\n"
            "directory is used. Needs a terminal of at least 80 x 25.\n"
            "\n"
            "Keys: arrows, PgUp, PgDn, Home, End and letters move in the menus;\n"
            "Enter chooses; Esc goes back, and from the day menu ends the program.\n"
            "\n"
            "  --help     show this text and exit\n"
            "  --version  show the version and exit\n");
    }
    return std::nullopt;
}

ProgramResult runProgram(Console& console, const std::vector<std::string>& args) {
    Toolkit tk(console);
    return runProgram(tk, args);
}

ProgramResult runProgram(Toolkit& tk, const std::vector<std::string>& args) {
    Console& console = tk.console();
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
