// zerkam15-datafile: reads and writes the viewer's data file "15korvex.dat"
// as JSON, and lists what the viewer would refuse in one.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "check.h"
#include "file_io.h"
#include "import_teams.h"
#include "json_input.h"
#include "json_stream.h"
#include "record_reader.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "record_json.h"
#include "text/messages.h"
#include "text/printable.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

namespace {

// The usage, in pieces: one message each for the start, each longer
// command and the rest.
std::string usage() {
    std::string text;
    text += zk::tr(
    "Usage: zerkam15-datafile COMMAND ...\n"
    "Reads and writes the data file of the Zerkam 15 viewer (15korvex.dat).\n"
    "\n"
    "Commands:\n"
    "  dump FILE         print record 0 and every team record of FILE as JSON\n"
    "  build JSON FILE   write the data file FILE from JSON as printed by dump\n");
    text += zk::tr(
    "  check FILE        list every value of FILE that the viewer will refuse,\n"
    "                    beep at or cut, and every number it will compute that\n"
    "                    is too wide for its field (shown as *): one line each,\n"
    "                    with team, day and field; also stored frame game points\n"
    "                    that a team's day-4 sheet will replace, changing the\n"
    "                    overall ranking; and warns of what a judge must know:\n"
    "                    team names alike (equal, equal but for blanks at the\n"
    "                    ends, or but for case and accents) or empty, a day\n"
    "                    with a running time maximum and no team with a time,\n"
    "                    runSeconds that is not runTime, a finish time before\n"
    "                    the start time giving more than 12 hours across\n"
    "                    midnight (less is taken for a night stage)\n"
    "                    (a day nothing is entered for is not run yet: no\n"
    "                    warning); stored points, totals and places that\n"
    "                    the viewer computes anew at load are counted in one\n"
    "                    line that does not change the exit status\n");
    text += zk::tr(
    "  check --strict FILE\n"
    "                    the same, and every derived field (running time,\n"
    "                    points, day points, places, frame game points,\n"
    "                    totals, overall places) that is not what the data\n"
    "                    entry stores, each with both values\n");
    text += zk::tr(
    "  import-teams [--dry-run] CSV DIR\n"
    "                    add the teams (name, captain, members) of the table\n"
    "                    CSV (UTF-8 with or without a byte-order mark, , or ;\n"
    "                    between fields, as Calc and Excel save it) to the data\n"
    "                    file of the folder DIR in one save, under the folder's\n"
    "                    lock; header: nev / csapat / csapatnev / team / name,\n"
    "                    kapitany / captain, tag1..tag4 / 1. tag / member1..\n"
    "                    (any case, with or without accents; other columns are\n"
    "                    not read); refuses a row with a text too long or a\n"
    "                    letter outside code page 852, without a name, or with\n"
    "                    a name there already (or before, or but for case and\n"
    "                    accents), saying its line and why, and more than 30\n"
    "                    teams in all whole; --dry-run only tells what it would\n"
    "                    do\n");
    text += zk::tr(
    "  --help            show this text (given alone)\n"
    "  --version         show the version (given alone)\n"
    "\n"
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
    "nothing, or this text could not be written; 2 wrong usage, or check could\n"
    "not read FILE.\n");
    return text;
}

// A message on standard error, after the program's name (UTF-16 to a
// Windows console).
void complain(const std::string& message) { zk::writeText(stderr, "zerkam15-datafile: " + message + "\n"); }

int usageError(const std::string& message) {
    complain(message + "\n" + zk::tr("Try 'zerkam15-datafile --help'."));
    return 2;
}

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
        zk::reportOutputError("zerkam15-datafile", errno);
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
    const zk::datafile::CheckResult result = zk::datafile::checkDataFile(size, head, strict);
    for (const auto& line : result.findings) std::cout << line << "\n";
    if (!result.recomputedNote.empty()) std::cout << result.recomputedNote << "\n";
    std::cout.flush();
    if (!std::cout) {
        zk::reportOutputError("zerkam15-datafile", errno);
        return 1;
    }
    return result.findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    zk::initMessages();
    zk::useBinaryStandardStreams();
    std::vector<std::string> args = zk::programArguments(argc, argv);
    if (args.empty()) return usageError(zk::tr("no command given"));
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        // Its only option stands alone: a repeated --help is refused, as a
        // repeated option is in every program of the viewer.
        if (args.size() != 1) return usageError(zk::fillIn(zk::tr("{0} takes no further arguments"), {command}));
        if (!zk::writeText(stdout, usage())) {
            zk::reportOutputError("zerkam15-datafile", errno);
            return 1;
        }
        return 0;
    }
    if (command == "--version") {
        if (args.size() != 1) return usageError(zk::fillIn(zk::tr("{0} takes no further arguments"), {command}));
        if (!zk::writeText(stdout, std::string("zerkam15-datafile ") + ZK_VERSION + "\n")) {
            zk::reportOutputError("zerkam15-datafile", errno);
            return 1;
        }
        return 0;
    }
    // "-" is no file name in any program of the viewer (no standard input
    // or output in its place): a file named so is "./-".
    for (std::size_t k = 1; k < args.size(); ++k) {
        if (args[k] == "-") return usageError(zk::tr("- is no FILE: a file named - is ./-"));
    }
    if (command == "dump") {
        if (args.size() != 2) return usageError(zk::tr("dump takes one FILE"));
        return dump(zk::datafile::dataFileArgument(args[1]));
    }
    if (command == "build") {
        if (args.size() != 3) return usageError(zk::tr("build takes JSON and FILE"));
        return build(args[1], zk::datafile::dataFileArgument(args[2]));
    }
    if (command == "check") {
        std::vector<std::string> files;
        bool strict = false;
        for (std::size_t k = 1; k < args.size(); ++k) {
            if (args[k] != "--strict") {
                files.push_back(args[k]);
            } else if (strict) {
                return usageError(zk::tr("--strict given twice"));
            } else {
                strict = true;
            }
        }
        if (files.size() != 1) return usageError(zk::tr("check takes one FILE"));
        return check(zk::datafile::dataFileArgument(files[0]), strict);
    }
    if (command == "import-teams") {
        return zk::datafile::importTeamsCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    }
    return usageError(zk::fillIn(zk::tr("unknown command '{0}'"), {zk::utf8::printable(command)}));
}
