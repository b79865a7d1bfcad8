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
#include "shell/exit_codes.h"
#include "text/messages.h"
#include "tui/toolkit.h"

namespace zk {

ProgramCommandLine viewerCommandLine() {
    return ProgramCommandLine{
        ViewerProgram,
        ArgumentReading::FirstArgument,
        tr("Usage: zerkam15 [DATADIR/]\n"
           "Results viewer of the Zerkam 15 team competition (read-only).\n"
           "Reads DATADIR/15korvex.dat; without DATADIR the current directory is used.\n"
           "DATADIR is joined to the file name as given; when that names no file, a\n"
           "folder without its trailing separator gets one, and the path of the data\n"
           "file itself is taken too. Needs a terminal of at least 80 x 25.\n"
           "\n"
           "Keys: arrows, PgUp, PgDn, Home, End and letters move in the menus;\n"
           "Enter chooses; Esc goes back, and from the day menu ends the program.\n"
           "\n"),
        dataDirectoryOptions(),
        tr("\n"
           "Exit codes: 0 normal end; 1 the data file cannot be opened (the path and\n"
           "the reason on standard error) or the terminal cannot be used; 2 wrong\n"
           "command line; 100 the data file is truncated (\"Runtime error 100\").\n"),
    };
}

ProgramResult runProgram(Console& console, const std::vector<std::string>& args) {
    Toolkit tk(console);
    return runProgram(tk, args);
}

ProgramResult runProgram(Toolkit& tk, const std::vector<std::string>& args) {
    // Refused before anything is drawn; main() says why
    // (answerDataDirectoryCommandLine).
    const std::string dataDirectory = resolveDataDirectory(dataDirectoryArgument(args));
    if (!dataDirectoryFits(dataDirectory)) return ProgramResult{ExitUsage, "", ""};
    const Cp852Text statusLine = makeStatusLine();
    openMainWindow(tk, statusLine, "Zerkam 15 kiértékelés (csak olvasás)"_cp852);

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
        return ProgramResult{ExitTruncatedFile, "Runtime error " + std::to_string(ReadErrorCode), ""};
    } else {
        tk.showMessage(StatusRow, "Az adatállományt nem lehet megnyitni."_cp852, statusLine, ColourScheme::Alert);
        showClosingBox(tk);
        return ProgramResult{ExitFailed, "",
                             programMessage(ViewerProgram, cannotOpenDataFileMessage(path, load.error().reason()))};
    }
    showClosingBox(tk);
    return ProgramResult{};
}

}  // namespace zk
