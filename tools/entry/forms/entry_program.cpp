#include "entry/forms/entry_program.h"

#include <optional>

#include "entry/data_store.h"
#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"
#include "extended/extended.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
#include "shell/console/status_line.h"
#include "shell/console/title_box.h"
#include "text/messages.h"
#include "text/printable.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

namespace zk::entry {

namespace {

const char* usage() {
    return tr(
        "Usage: zerkam15-entry [--station NAME] [DATADIR/]\n"
        "Data entry of the Zerkam 15 team competition: the teams, the day results\n"
        "and the basic data, saved into DATADIR/15korvex.dat (the directory is\n"
        "joined to the file name as given, so it needs its trailing separator);\n"
        "without DATADIR the current directory is used. Without a data file a new\n"
        "competition is started. Needs a terminal of at least 80 x 25.\n"
        "\n"
        "Keys in a form: Enter and Tab next field, Shift-Tab and Up previous field,\n"
        "F2 saves, Esc closes (asking whether to save the changes).\n"
        "\n"
        "Every save is also appended to the journal DATADIR/15korvex.jnl (what\n"
        "changed, when, and from which station: the user and the computer, or NAME).\n"
        "\n"
        "  --station NAME  the station the journal names for this program's saves\n"
        "  --help          show this text and exit\n"
        "  --version       show the version and exit\n");
}

// "--station NAME" before the data directory: the name taken out of the
// arguments. False when NAME is missing or blank.
bool takeStation(std::vector<std::string>& args, std::optional<std::string>& station) {
    if (args.empty() || args[0] != "--station") return true;
    if (args.size() < 2 || args[1].find_first_not_of(' ') == std::string::npos) return false;
    station = args[1];
    args.erase(args.begin(), args.begin() + 2);
    return true;
}

// The folder as the viewer takes it, however it is typed (the current one
// without an argument).
std::string dataDirectoryOf(std::vector<std::string> args) {
    std::optional<std::string> station;
    takeStation(args, station);
    return resolveDataDirectory(dataDirectoryArgument(args));
}

Cp852Text statusLineOf(const DataStore& store) {
    if (!store.readOnly()) return makeStatusLine();
    Cp852Text line(readOnlyMessage(store));
    line.resize(78);
    return line;
}

}  // namespace

std::optional<CommandLineAnswer> answerEntryCommandLine(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::optional<std::string> station;
    if (!takeStation(args, station)) {
        return CommandLineAnswer{WrongCommandLineCode, "",
                                 "zerkam15-entry: " + std::string(tr("--station needs a NAME")) + "\n" + usage()};
    }
    if (args.empty()) return std::nullopt;
    if (args[0] == "--version") {
        return CommandLineAnswer{0,
                                 std::string("zerkam15-entry ") + ZK_VERSION + "\npoints computed with " +
                                     std::string(ExtendedImplementation) + "\n",
                                 ""};
    }
    if (args[0] == "--help" || args[0] == "-h") return CommandLineAnswer{0, usage(), ""};
    if (args[0] != "--" && args[0].size() > 1 && args[0][0] == '-') {
        return CommandLineAnswer{WrongCommandLineCode, "",
                                 "zerkam15-entry: " + fillIn(tr("unknown option: {0}"), {utf8::printable(args[0])}) +
                                     "\n" + usage()};
    }
    const std::string directory = dataDirectoryOf(args);
    if (!dataDirectoryFits(directory)) {
        return CommandLineAnswer{WrongCommandLineCode, "",
                                 "zerkam15-entry: " + overlongDataDirectoryMessage(directory) + "\n"};
    }
    return std::nullopt;
}

ProgramResult runEntryProgram(Toolkit& tk, const std::vector<std::string>& args) {
    Console& console = tk.console();
    if (!dataDirectoryFits(dataDirectoryOf(args))) return ProgramResult{WrongCommandLineCode, "", ""};
    const Cp852Text viewerStatus = makeStatusLine();

    tk.initToolkit();
    console.clearScreen();
    tk.writeAt(1, StatusRow - 1, viewerStatus, ColourScheme::Plain);
    showTitleBox(tk);
    console.readKey();
    tk.closeWindow(28, 8, 52, 14);
    tk.openWindow(1, 1, 80, 24, "Zerkam 15 adatbevitel"_cp852);

    DataStore store(dataDirectoryOf(args));
    std::vector<std::string> rest = args;
    std::optional<std::string> station;
    takeStation(rest, station);
    if (station) store.setStation(utf8::printable(*station));
    const OpenResult opened = store.open();
    int exitCode = 0;
    std::string error;
    bool run = true;
    if (opened.outcome == OpenOutcome::NoDataFile) {
        run = askYesNo(tk, "Nincs adatállomány. Létrehozzam? (i/n)"_cp852, viewerStatus);
    } else if (!opened.ok()) {
        tk.showMessage(StatusRow, openFailureMessage(opened), viewerStatus, ColourScheme::Alert);
        if (opened.outcome == OpenOutcome::Refused) exitCode = RefusedFileCode;
        // A file that is there and cannot be read ends the program as the
        // viewer ends it: 1, and why on standard error.
        if (opened.outcome == OpenOutcome::CannotRead) {
            exitCode = 1;
            error = "zerkam15-entry: " + cannotOpenDataFileMessage(store.dataFilePath(), opened.reason) + "\n";
        }
        run = false;
    }
    if (run) {
        EntryContext context{tk, store, statusLineOf(store)};
        writeStatusRow(tk, context.statusLine, ColourScheme::Plain);
        if (const Cp852View notice = journalNoticeMessage(store); !notice.empty()) {
            tk.showMessage(StatusRow, notice, context.statusLine, ColourScheme::Alert);
        }
        runEntryMenu(context);
    }
    showClosingBox(tk);
    return ProgramResult{exitCode, "", error};
}

}  // namespace zk::entry
