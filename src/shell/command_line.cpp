#include "shell/command_line.h"

#include "extended/extended.h"
#include "shell/data_directory_argument.h"
#include "text/messages.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

namespace zk {
namespace {

const char* usage() {
    return tr(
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

}  // namespace

std::optional<CommandLineAnswer> answerCommandLine(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    if (args[0] == "--version") {
        // The second line tells which arithmetic the points of this build
        // come from.
        return CommandLineAnswer{
            0, std::string("zerkam15 ") + ZK_VERSION + "\npoints computed with " + std::string(ExtendedImplementation) + "\n",
            ""};
    }
    if (args[0] == "--help") return CommandLineAnswer{0, usage(), ""};
    if (!dataDirectoryFits(args[0])) {
        return CommandLineAnswer{WrongCommandLineCode, "", "zerkam15: " + overlongDataDirectoryMessage(args[0]) + "\n"};
    }
    return std::nullopt;
}

}  // namespace zk
