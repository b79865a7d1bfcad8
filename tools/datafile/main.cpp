// zerkam15-datafile: reads and writes the viewer's data file "15korvex.dat"
// as JSON, and lists what the viewer would refuse in one.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "binary_stdio.h"
#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "check.h"
#include "file_io.h"
#include "shared/atomic_file.h"
#include "record_json.h"
#include "text/printable.h"

namespace {

constexpr const char* kUsage =
    "Usage: zerkam15-datafile COMMAND ...\n"
    "Reads and writes the data file of the Zerkam 15 viewer (15korvex.dat).\n"
    "\n"
    "Commands:\n"
    "  dump FILE         print record 0 and every team record of FILE as JSON\n"
    "  build JSON FILE   write the data file FILE from JSON as printed by dump\n"
    "  check FILE        list every value of FILE that the viewer will refuse,\n"
    "                    beep at or cut, and every number it will compute that\n"
    "                    is too wide for its field (shown as *): one line each,\n"
    "                    with team, day and field\n"
    "  --help            show this text (given alone)\n"
    "\n"
    "JSON: {\"competition\": {...record 0...}, \"teams\": [{...}, ...]}. Texts are\n"
    "UTF-8 (code page 852 characters only), Real6 values are numbers, times are\n"
    "texts. In build, fields left out take the values of a fresh record; unknown\n"
    "fields are errors. Messages count teams and days from 1.\n"
    "\n"
    "Exit status: 0 done (check: nothing found); 1 bad input, check found\n"
    "something, or this text could not be written; 2 wrong usage, or check could\n"
    "not read FILE.\n";

int usageError(const std::string& message) {
    std::cerr << "zerkam15-datafile: " << message << "\n"
              << "Try 'zerkam15-datafile --help'.\n";
    return 2;
}

int dump(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!zk::datafile::readWholeFile(path, bytes, error)) {
        std::cerr << "zerkam15-datafile: " << error << "\n";
        return 1;
    }
    if (bytes.size() < zk::RecordSize || bytes.size() % zk::RecordSize != 0) {
        std::cerr << "zerkam15-datafile: " << zk::utf8::printable(path) << ": " << bytes.size()
                  << " bytes is not a whole number of 511-byte records with record 0 (try check)\n";
        return 1;
    }
    zk::CompetitionRecord record0;
    zk::decodeRecord(bytes.data(), record0);
    std::vector<zk::TeamRecord> teams(bytes.size() / zk::RecordSize - 1);
    for (std::size_t i = 0; i < teams.size(); ++i) zk::decodeRecord(bytes.data() + zk::RecordSize * (i + 1), teams[i]);
    std::cout << zk::datafile::dataFileToJson(record0, teams).dump(2) << "\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int build(const std::string& jsonPath, const std::string& path) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        std::cerr << "zerkam15-datafile: cannot open " << zk::utf8::printable(jsonPath) << ": " << std::strerror(errno)
                  << "\n";
        return 1;
    }
    zk::datafile::Json json;
    try {
        json = zk::datafile::Json::parse(in);
    } catch (const zk::datafile::Json::parse_error& e) {
        std::cerr << "zerkam15-datafile: " << zk::utf8::printable(jsonPath)
                  << ": not valid JSON: " << zk::utf8::printable(e.what()) << "\n";
        return 1;
    }
    zk::CompetitionRecord record0;
    std::vector<zk::TeamRecord> teams;
    try {
        zk::datafile::dataFileFromJson(json, record0, teams);
    } catch (const zk::datafile::FieldError& e) {
        std::cerr << "zerkam15-datafile: " << zk::utf8::printable(jsonPath) << ": " << zk::utf8::printable(e.what())
                  << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes(zk::RecordSize * (teams.size() + 1));
    zk::encodeRecord(record0, bytes.data());
    for (std::size_t i = 0; i < teams.size(); ++i) zk::encodeRecord(teams[i], bytes.data() + zk::RecordSize * (i + 1));
    std::string error;
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!zk::tools::writeFileAtomically(path, view, error)) {
        std::cerr << "zerkam15-datafile: " << error << "\n";
        return 1;
    }
    return 0;
}

int check(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!zk::datafile::readWholeFile(path, bytes, error)) {
        std::cerr << "zerkam15-datafile: " << error << "\n";
        return 2;
    }
    std::vector<std::string> findings = zk::datafile::checkDataFile(bytes);
    for (const auto& line : findings) std::cout << line << "\n";
    std::cout.flush();
    return findings.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    zk::tools::useBinaryStandardStreams();
    std::vector<std::string> args = zk::programArguments(argc, argv);
    if (args.empty()) return usageError("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        // Its only option stands alone: a repeated --help is refused, as a
        // repeated option is in every program of the viewer.
        if (args.size() != 1) return usageError(command + " takes no further arguments");
        if (!zk::writeWhole(stdout, kUsage)) {
            zk::reportOutputError("zerkam15-datafile", errno);
            return 1;
        }
        return 0;
    }
    if (command == "dump") {
        if (args.size() != 2) return usageError("dump takes one FILE");
        return dump(args[1]);
    }
    if (command == "build") {
        if (args.size() != 3) return usageError("build takes JSON and FILE");
        return build(args[1], args[2]);
    }
    if (command == "check") {
        if (args.size() != 2) return usageError("check takes one FILE");
        return check(args[1]);
    }
    return usageError("unknown command '" + zk::utf8::printable(command) + "'");
}
