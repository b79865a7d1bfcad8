#include "datafile/datafile_program.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <optional>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "datafile/check.h"
#include "datafile/command_messages.h"
#include "datafile/file_io.h"
#include "datafile/history_command.h"
#include "datafile/import_teams.h"
#include "datafile/json_input.h"
#include "datafile/json_stream.h"
#include "datafile/record_json.h"
#include "datafile/record_reader.h"
#include "datafile/restore_command.h"
#include "files/atomic_file.h"
#include "journal/folder_lock.h"
#include "journal/journal.h"
#include "journal/journalled_write.h"
#include "data/loader.h"
#include "files/file_error.h"
#include "shell/exit_codes.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::datafile {

namespace {

// dump streams the records one by one, but a file of more than this many
// team records (about 511 MB, a few GB of JSON) is no data file: refused
// before anything is written.
constexpr std::uint64_t kMostDumpedTeams = 1000000;

int dump(const std::string& path) {
    zk::datafile::RecordReader file;
    std::string error;
    if (!file.open(path, error)) {
        complain(error);
        return 1;
    }
    const std::uint64_t size = file.size();
    if (size < zk::RecordSize || size % zk::RecordSize != 0) {
        complain(zk::fillIn(zk::tr("{0}: {1} bytes is not a whole number of 511-byte records with record 0 "
                                   "(try check)"),
                            {zk::utf8::printable(path), std::to_string(size)}));
        return 1;
    }
    if (file.wholeRecords() - 1 > kMostDumpedTeams) {
        complain(zk::fillIn(zk::tr("{0}: {1} team records; dump takes at most {2} (the viewer reads 30; check "
                                   "lists what it reads)"),
                            {zk::utf8::printable(path), std::to_string(file.wholeRecords() - 1),
                             std::to_string(kMostDumpedTeams)}));
        return 1;
    }
    std::uint8_t bytes[zk::RecordSize];
    zk::datafile::DataFileJsonWriter json(std::cout);
    file.next(bytes);
    zk::CompetitionRecord record0;
    zk::decodeRecord(bytes, record0);
    json.competition(record0);
    zk::TeamRecord team;
    // Stops at once when the output cannot be written (a closed pipe, a
    // full disk).
    while (std::cout && file.next(bytes)) {
        zk::decodeRecord(bytes, team);
        json.team(team);
    }
    if (!file.error().empty()) {
        json.flush();
        std::cout.flush();
        complain(file.error());
        return 1;
    }
    json.finish();
    std::cout.flush();
    if (!std::cout) {
        zk::reportOutputError(DatafileProgram, errno);
        return 1;
    }
    return 0;
}

// The build of a folder's "15korvex.dat" that the judges' programs keep (a
// data file and its journal there already): nothing when path is another
// file, else the exit code.
std::optional<int> buildIntoDataFolder(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string folder = zk::datafile::folderOfDataFile(path);
    std::string named = path.substr(folder.size());
#ifdef _WIN32
    for (char& c : named) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    if (named != zk::DataFileName || zk::files::fileKindOf(path) != zk::files::FileKind::Regular ||
        zk::files::fileKindOf(folder + zk::journal::JournalFileName) == zk::files::FileKind::Missing) {
        return std::nullopt;
    }
    zk::journal::FolderLock lock;
    std::string reason;
    if (lock.acquire(folder + zk::journal::LockFileName, reason, zk::journal::LockPatience) !=
        zk::journal::LockOutcome::Held) {
        complain(reason);
        return 1;
    }
    std::vector<std::uint8_t> current;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            complain(zk::files::fileError(zk::tr("cannot open {0}"), path));
            return 1;
        }
        current.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            complain(zk::files::fileError(zk::tr("cannot read {0}"), path));
            return 1;
        }
    }
    zk::journal::JournalledFolder journalled(folder);
    std::int64_t entry = 0;
    std::string detail;
    const std::string station = zk::journal::stationName();
    if (journalled.check(&current, true, station, std::time(nullptr), entry, detail) ==
        zk::journal::JournalNotice::Unreadable) {
        complain(detail);
        return 1;
    }
    if (current == bytes) return 0;
    const zk::journal::WriteOutcome outcome =
        journalled.write(&current, bytes, zk::journal::changesBetween(current, bytes), std::nullopt, station,
                         std::time(nullptr), zk::journal::WriteHooks{});
    if (outcome.failure != zk::journal::WriteFailure::None) {
        complain(outcome.detail);
        return 1;
    }
    return 0;
}

int build(const std::string& jsonPath, const std::string& path) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        complain(zk::files::fileError(zk::tr("cannot open {0}"), jsonPath));
        return 1;
    }
    zk::datafile::Json json;
    try {
        json = zk::datafile::readDataFileJson(in);
    } catch (const zk::datafile::Json::parse_error& e) {
        complain(zk::fillIn(zk::tr("{0}: not valid JSON: {1}"),
                            {zk::utf8::printable(jsonPath), zk::utf8::printable(e.what())}));
        return 1;
    } catch (const zk::datafile::JsonInputError& e) {
        complain(zk::utf8::printable(jsonPath) + ": " + zk::utf8::printable(e.what()));
        return 1;
    }
    zk::CompetitionRecord record0;
    std::vector<zk::TeamRecord> teams;
    try {
        zk::datafile::dataFileFromJson(json, record0, teams);
    } catch (const zk::datafile::FieldError& e) {
        complain(zk::utf8::printable(jsonPath) + ": " + zk::utf8::printable(e.what()));
        return 1;
    }
    std::vector<std::uint8_t> bytes(zk::RecordSize * (teams.size() + 1));
    zk::encodeRecord(record0, bytes.data());
    for (std::size_t i = 0; i < teams.size(); ++i) zk::encodeRecord(teams[i], bytes.data() + zk::RecordSize * (i + 1));
    std::string error;
    // Written into a folder's data file, as the judges' programs save it:
    // under the folder's lock, journalled, the file replaced kept.
    if (const std::optional<int> journalled = buildIntoDataFolder(path, bytes)) return *journalled;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!zk::files::writeFileAtomically(path, view, error)) {
        complain(error);
        return 1;
    }
    return 0;
}

int check(const std::string& path, bool strict) {
    std::uint64_t size = 0;
    std::vector<std::uint8_t> head;
    std::string error;
    if (!zk::datafile::readFileStart(path, zk::datafile::ViewerReadsBytes, size, head, error)) {
        complain(error);
        return 2;
    }
    const CheckResult result = checkDataFile(size, head, strict);
    for (const auto& line : result.findings) std::cout << line << "\n";
    if (!result.recomputedNote.empty()) std::cout << result.recomputedNote << "\n";
    std::cout.flush();
    if (!std::cout) {
        zk::reportOutputError(DatafileProgram, errno);
        return 1;
    }
    return result.findings.empty() ? 0 : 1;
}

}  // namespace

ProgramCommandLine datafileCommandLine() {
    const std::string file = tr("FILE");
    return ProgramCommandLine{
        DatafileProgram,
        ArgumentReading::CommandFirst,
        tr("Usage: zerkam15-datafile COMMAND ...\n"
           "Reads and writes the data file of the Zerkam 15 viewer (15korvex.dat).\n"
           "\n"
           "Commands:\n"),
        {
            {"dump", "", file, tr("print record 0 and every team record of FILE as JSON")},
            {"build", "", "JSON " + file, tr("write the data file FILE from JSON as printed by dump")},
            {"check", "", "[--strict] " + file,
             tr("list every value of FILE that the viewer will refuse,\n"
                "beep at or cut, and every number it will compute that\n"
                "is too wide for its field (shown as *): one line each,\n"
                "with team, day and field; also stored frame game points\n"
                "that a team's day-4 sheet will replace, changing the\n"
                "overall ranking; and warns of what a judge must know:\n"
                "team names alike (equal, equal but for blanks at the\n"
                "ends, or but for case and accents) or empty, a day\n"
                "with a running time maximum and no team with a time,\n"
                "runSeconds that is not runTime, a finish time before\n"
                "the start time giving more than 12 hours across\n"
                "midnight (less is taken for a night stage)")
                 + std::string(tr("\n(a day nothing is entered for is not run yet: no\n"
                      "warning); stored points, totals and places that\n"
                      "the viewer computes anew at load are counted in one\n"
                      "line that does not change the exit status; with\n"
                      "--strict also every derived field (running time,\n"
                      "points, day points, places, frame game points,\n"
                      "totals, overall places) that is not what the data\n"
                      "entry stores, each with both values"))},
            {"import-teams", "", tr("[--dry-run] CSV DIR"),
             tr("add the teams (name, captain, members) of the table\n"
                "CSV (UTF-8 with or without a byte-order mark, , or ;\n"
                "between fields, as Calc and Excel save it) to the data\n"
                "file of the folder DIR in one save, under the folder's\n"
                "lock; header: nev / csapat / csapatnev / team / name,\n"
                "kapitany / captain, tag1..tag4 / 1. tag / member1..\n"
                "(any case, with or without accents; other columns are\n"
                "not read); refuses a row with a text too long or a\n"
                "letter outside code page 852, without a name, or with\n"
                "a name there already (or before, or but for case and\n"
                "accents), saying its line and why, and more than 30\n"
                "teams in all whole; --dry-run only tells what it would\n"
                "do")},
            {"history", "", tr("DIR [--format text|csv] [--team NAME] [--day N]"),
             tr("list the changes of every save in DIR's journal\n"
                "(15korvex.jnl): when, from which station, the team, the\n"
                "day, the field, the old and the new value")},
            {"restore", "", tr("DIR --to N [--station NAME]"),
             tr("write DIR's 15korvex.dat as it stood after entry N of\n"
                "its journal: atomically, under the folder's lock, the\n"
                "file it replaces kept as 15korvex.bak, the restore\n"
                "itself journalled")},
            // The spelling of those who type "help" as a command.
            {"help", "", "", "", OptionMeaning::Help},
            {"--help", "-h", "", tr("show this text (given alone)"), OptionMeaning::Help},
            {"--version", "", "", tr("show the version (given alone)"), OptionMeaning::Version},
        },
        tr("\n"
           "JSON: {\"competition\": {...record 0...}, \"teams\": [{...}, ...]}. Texts are\n"
           "UTF-8 (code page 852 characters only), Real6 values are numbers, times are\n"
           "texts. In build, fields left out take the values of a fresh record; unknown\n"
           "fields, a field given twice and objects or arrays nested more than 64 levels\n"
           "deep are errors. Messages count teams and days from 1.\n"
           "\n"
           "FILE is the data file or the folder that holds it as 15korvex.dat (with or\n"
           "without the trailing separator). A data file must be a regular file; it is\n"
           "read up to the length it had when opened.\n"
           "check reads what the viewer reads (record 0 and 30 teams) and the length;\n"
           "dump writes its JSON as it reads, record by record, and refuses a file of\n"
           "more than 1000000 team records.\n"
           "\n"
           "Exit status: 0 done (check: nothing found; import-teams: every row added);\n"
           "1 bad input, check found something, import-teams refused a row or wrote\n"
           "nothing, history found the journal damaged or not matching the data file,\n"
           "restore could not write, or this text could not be written; 2 wrong\n"
           "usage, or check could not read FILE.\n"),
    };
}

int datafileMain(const std::vector<std::string>& args) {
    // history and restore read their own options (--format, --team, --day,
    // --to, --station) after the command.
    if (!args.empty() && args[0] == "history") return historyCommand(args);
    if (!args.empty() && args[0] == "restore") return restoreCommand(args);
    if (!args.empty() && args[0] == "import-teams") {
        return importTeamsCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    const ProgramCommandLine commandLine = datafileCommandLine();
    const CommandLineReading reading = readCommandLine(commandLine, args);
    if (auto answer = answerCommandLine(commandLine, reading)) return writeCommandLineAnswer(DatafileProgram, *answer);
    const std::string command = reading.command()->name;
    const std::vector<std::string> operands = reading.operands();
    const auto usageError = [&](std::string_view reason) {
        return writeCommandLineAnswer(DatafileProgram, refusedCommandLine(commandLine, reason));
    };
    // "-" is no file name in any program of the viewer (no standard input
    // or output in its place): a file named so is "./-".
    for (const std::string& operand : operands) {
        if (operand == "-") return usageError(tr("- is no FILE: a file named - is ./-"));
    }
    if (command == "dump") {
        if (operands.size() != 1) return usageError(tr("dump takes one FILE"));
        return dump(dataFileArgument(operands[0]));
    }
    if (command == "build") {
        if (operands.size() != 2) return usageError(tr("build takes JSON and FILE"));
        return build(operands[0], dataFileArgument(operands[1]));
    }
    // check takes --strict on either side of FILE.
    bool strict = false;
    std::vector<std::string> files;
    for (const std::string& operand : operands) {
        if (operand != "--strict") {
            files.push_back(operand);
        } else if (strict) {
            return usageError(tr("--strict given twice"));
        } else {
            strict = true;
        }
    }
    if (files.size() != 1) return usageError(tr("check takes one FILE"));
    return check(dataFileArgument(files[0]), strict);
}

}  // namespace zk::datafile
