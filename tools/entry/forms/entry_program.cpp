#include "entry/forms/entry_program.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "entry/data_store.h"
#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"
#include "extended/extended.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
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
        "Usage: zerkam15-entry [DATADIR/]\n"
        "Data entry of the Zerkam 15 team competition: the teams, the day results\n"
        "and the basic data, saved into DATADIR/15korvex.dat (the directory is\n"
        "joined to the file name as given, so it needs its trailing separator);\n"
        "without DATADIR the current directory is used. Without a data file a new\n"
        "competition is started. Needs a terminal of at least 80 x 25.\n"
        "\n"
        "Keys in a form: Enter and Tab next field, Shift-Tab and Up previous field,\n"
        "F2 saves, Esc closes (asking whether to save the changes).\n"
        "\n"
        "  --help     show this text and exit\n"
        "  --version  show the version and exit\n");
}

// The data directory the program works in: the first argument as the
// viewer takes it, or the current directory.
// The folder as the viewer takes it, however it is typed.
std::string dataDirectoryOf(const std::vector<std::string>& args) {
    return resolveDataDirectory(dataDirectoryArgument(args));
}

Cp852Text statusLineOf(const DataStore& store) {
    Cp852Text line(store.readOnly() ? readOnlyMessage(store) : entryStatusLine());
    line.resize(78);
    return line;
}

// Nothing under the data file's name (not even a dangling link).
bool noDataFile(const DataStore& store) {
    std::error_code error;
    return std::filesystem::symlink_status(store.dataFilePath(), error).type() ==
           std::filesystem::file_type::not_found;
}

}  // namespace

std::optional<CommandLineAnswer> answerEntryCommandLine(const std::vector<std::string>& args) {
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

ProgramResult runEntryProgram(Toolkit& tk, const std::vector<std::string>& args, EntryClock clock) {
    Console& console = tk.console();
    if (!dataDirectoryFits(dataDirectoryOf(args))) return ProgramResult{WrongCommandLineCode, "", ""};
    const Cp852Text programStatus = menuStatusRow(entryStatusLine(), Cp852View());

    tk.initToolkit();
    console.clearScreen();
    tk.writeAt(1, StatusRow - 1, programStatus, ColourScheme::Plain);
    showTitleBox(tk);
    console.readKey();
    tk.closeWindow(28, 8, 52, 14);
    tk.openWindow(1, 1, 80, 24, "Zerkam 15 adatbevitel"_cp852);

    DataStore store(dataDirectoryOf(args));
    // A new competition is asked for before the folder is touched: declined,
    // the folder stays as it was (no lock file, nothing).
    const Cp852Text createQuestion = "Nincs adatállomány. Létrehozzam? (i/n)"_cp852;
    bool asked = false;
    bool run = true;
    if (noDataFile(store)) {
        asked = true;
        run = askYesNo(tk, createQuestion, programStatus);
    }
    int exitCode = 0;
    if (run) {
        const OpenResult opened = store.open();
        if (opened.outcome == OpenOutcome::NoDataFile && !asked) {
            run = askYesNo(tk, createQuestion, programStatus);
        } else if (!opened.ok()) {
            tk.showMessage(StatusRow, openFailureMessage(opened), programStatus, ColourScheme::Alert);
            if (opened.outcome == OpenOutcome::Refused) exitCode = RefusedFileCode;
            run = false;
        }
    }
    if (run) {
        FormKeeper keeper(recoveryPath(dataDirectoryOf(args)));
        std::optional<InterruptionRegistration> keeping;
        EntryContext context{tk, store, statusLineOf(store), clock ? std::move(clock) : EntryClock(localTimeOfDay),
                             nullptr};
        if (!store.readOnly()) {
            keeping.emplace(keeper);
            context.keeper = &keeper;
        }
        writeStatusRow(tk, menuStatusRow(context.statusLine, Cp852View()), ColourScheme::Plain);
        offerRecovery(context);
        runEntryMenu(context);
    }
    showClosingBox(tk);
    return ProgramResult{exitCode, "", ""};
}

}  // namespace zk::entry
