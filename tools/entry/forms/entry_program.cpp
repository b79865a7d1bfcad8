/*
 * Carries the data entry program from its command line to its exit code. The station option is cut
 * from the arguments before the data directory is read from them, both when the command line is
 * answered and when the program runs. A run opens the main window, settles whether there is a file
 * to work on, opens the store, and only then offers recovery and enters the menu. Failures to open
 * are shown on row 25 and also go into the result, and the closing box ends each run that got as
 * far as the window.
 */
#include "entry/forms/entry_program.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "entry/data_store.h"
#include "entry/forms/entry_screens.h"
#include "entry/store_messages.h"
#include "shell/command_line.h"
#include "shell/data_directory_argument.h"
#include "shell/console/title_box.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::entry {

namespace {

// "--station NAME" before the data directory: the name taken out of the
// arguments. False when NAME is missing or blank.
bool takeStation(std::vector<std::string>& args, std::optional<std::string>& station) {
    // Only the first argument is looked at: --station A data/ gives station A and leaves data/,
    // while --station in a later place stays among the arguments. When false is returned the
    // arguments are unchanged.
    if (args.empty() || args[0] != "--station") return true;
    if (args.size() < 2 || args[1].find_first_not_of(' ') == std::string::npos) return false;
    station = args[1];
    args.erase(args.begin(), args.begin() + 2);
    return true;
}

// The data directory the program works in: the argument after the station,
// however it is typed, as the viewer takes it; or the current directory.
std::string dataDirectoryOf(std::vector<std::string> args) {
    // args is a copy, so cutting the station out leaves the caller's list whole and this can be
    // called again with the same arguments.
    std::optional<std::string> station;
    takeStation(args, station);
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
    // symlink_status does not follow a link, so a dangling one counts as something there. Another
    // error gives a type other than not_found, and the answer is false: it is left to open to
    // report.
    return std::filesystem::symlink_status(store.dataFilePath(), error).type() ==
           std::filesystem::file_type::not_found;
}

}  // namespace

ProgramCommandLine entryCommandLine() {
    std::vector<ProgramOption> options = dataDirectoryOptions();
    options.insert(options.begin(),
                   ProgramOption{"--station", "", tr("NAME"), tr("the station the journal names for this program's saves")});
    return ProgramCommandLine{
        EntryProgram,
        ArgumentReading::FirstArgument,
        tr("Usage: zerkam15-entry [--station NAME] [DATADIR/]\n"
           "Data entry of the Zerkam 15 team competition: the teams, the day results\n"
           "and the basic data, saved into DATADIR/15korvex.dat (DATADIR typed in any\n"
           "of the ways the viewer takes it, with or without its trailing separator);\n"
           "without DATADIR the current directory is used. Without a data file a new\n"
           "competition is started. Needs a terminal of at least 80 x 25.\n"
           "\n"
           "Keys in a form: Enter and Tab next field, Shift-Tab and Up previous field,\n"
           "F2 saves, Esc closes (asking whether to save the changes).\n"
           "\n"
           "Every save is also appended to the journal DATADIR/15korvex.jnl (what\n"
           "changed, when, and from which station: the user and the computer, or NAME).\n"
           "\n"),
        options,
        tr("\n"
           "Exit codes: 0 normal end; 1 the data file cannot be read or the terminal\n"
           "cannot be used (the reason on standard error), or this text cannot be\n"
           "written; 2 wrong command line; 100 the data file is not whole records (it\n"
           "is left as it is).\n"),
    };
}

std::optional<CommandLineAnswer> answerEntryCommandLine(const ProgramCommandLine& commandLine,
                                                        const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::optional<std::string> station;
    // Refused here because takeStation leaves the option in place when its name is missing, and it
    // would go on to the data directory's reading.
    if (!takeStation(args, station)) return refusedCommandLine(commandLine, tr("--station needs a NAME"));
    return answerDataDirectoryCommandLine(commandLine, args);
}

ProgramResult runEntryProgram(Toolkit& tk, const std::vector<std::string>& args, EntryClock clock) {
    // Checked before the window opens, so a refused directory ends the run with the screen
    // untouched.
    if (!dataDirectoryFits(dataDirectoryOf(args))) return ProgramResult{ExitUsage, "", ""};
    const Cp852Text programStatus = menuStatusRow(entryStatusLine(), Cp852View());
    openMainWindow(tk, programStatus, "Zerkam 15 adatbevitel"_cp852);

    DataStore store(dataDirectoryOf(args));
    std::vector<std::string> rest = args;
    std::optional<std::string> station;
    takeStation(rest, station);
    // Without the option setStation is not called, and the store keeps the station it has by
    // itself.
    if (station) store.setStation(utf8::printable(*station));
    // A new competition is asked for before the folder is touched: declined,
    // the folder stays as it was (no lock file, nothing).
    const Cp852Text createQuestion = "Nincs adatállomány. Létrehozzam? (i/n)"_cp852;
    // Remembers that the question has been put, so that open finding no file does not bring it up
    // a second time.
    bool asked = false;
    bool run = true;
    if (noDataFile(store)) {
        asked = true;
        run = askYesNo(tk, createQuestion, programStatus);
    }
    int exitCode = ExitDone;
    std::string error;
    if (run) {
        const OpenResult opened = store.open();
        // Possible when the first look found something under the name, for instance a file removed
        // just before open.
        if (opened.outcome == OpenOutcome::NoDataFile && !asked) {
            run = askYesNo(tk, createQuestion, programStatus);
        } else if (!opened.ok()) {
            tk.showMessage(StatusRow, openFailureMessage(opened), programStatus, ColourScheme::Alert);
            // A file that cannot be read is the failure of the run, as in
            // the viewer: said on standard error once the terminal is given
            // back.
            if (opened.outcome == OpenOutcome::Refused) {
                // This outcome has a code of its own and leaves error empty; the other failures
                // share ExitFailed and bring a text.
                exitCode = RefusedFileCode;
            } else {
                exitCode = ExitFailed;
                error = programMessage(EntryProgram,
                                       opened.reason.empty()
                                           ? opened.detail
                                           : cannotOpenDataFileMessage(store.dataFilePath(), opened.reason));
            }
            run = false;
        }
    }
    if (run) {
        FormKeeper keeper(recoveryPath(dataDirectoryOf(args)));
        // Declared after the keeper so that it is destroyed first: the registration must not
        // outlast the object it was given.
        std::optional<InterruptionRegistration> keeping;
        EntryContext context{tk, store, statusLineOf(store), clock ? std::move(clock) : EntryClock(localTimeOfDay),
                             nullptr};
        // A read-only run registers no keeper and leaves the context's pointer null, as its forms
        // have nothing to save.
        if (!store.readOnly()) {
            keeping.emplace(keeper);
            context.keeper = &keeper;
        }
        writeStatusRow(tk, menuStatusRow(context.statusLine, Cp852View()), ColourScheme::Plain);
        if (const Cp852View notice = journalNoticeMessage(store); !notice.empty()) {
            tk.showMessage(StatusRow, notice, context.statusLine, ColourScheme::Alert);
        }
        // Set before the recovery offer and the menu, so both run under it. Its destructor takes
        // the watch off the toolkit at the end of this block, while the store that the watch
        // refers to still exists.
        const OthersSavesWatch watch(context);
        offerRecovery(context);
        runEntryMenu(context);
    }
    // Shown also when the new competition was declined or the file could not be opened.
    showClosingBox(tk);
    return ProgramResult{exitCode, "", error};
}

}  // namespace zk::entry
