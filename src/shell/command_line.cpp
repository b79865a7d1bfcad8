#include "shell/command_line.h"

#include <cerrno>

#include "extended/extended.h"
#include "shell/data_directory_argument.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

#ifndef ZK_VERSION
#define ZK_VERSION "unknown"
#endif

namespace zk {
namespace {

const char* usage() {
    return tr(
        "Usage: zerkam15 [DATADIR/]\n"
        "Results viewer of the Zerkam 15 team competition (read-only).\n"
        "Reads DATADIR/15korvex.dat; without DATADIR the current directory is used.\n"
        "DATADIR is joined to the file name as given; when that names no file, a\n"
        "folder without its trailing separator gets one, and the path of the data\n"
        "file itself is taken too. Needs a terminal of at least 80 x 25.\n"
        "\n"
        "Keys: arrows, PgUp, PgDn, Home, End and letters move in the menus;\n"
        "Enter chooses; Esc goes back, and from the day menu ends the program.\n"
        "\n"
        "  -h, --help  show this text and exit\n"
        "  --version   show the version and exit\n"
        "  --          the next argument is DATADIR, also when it begins with -\n"
        "\n"
        "Exit codes: 0 normal end; 1 the data file cannot be opened (the path and\n"
        "the reason on standard error) or the terminal cannot be used; 2 wrong\n"
        "command line; 100 the data file is truncated (\"Runtime error 100\").\n");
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
    if (args[0] == "--help" || args[0] == "-h") return CommandLineAnswer{0, usage(), ""};
    // Anything else that begins with "-" (a lone "-" is a directory
    // prefix, as any other text) is an option the viewer does not have:
    // refused before the screen is touched, rather than looked for as a
    // folder named "--hlep".
    if (args[0] != "--" && args[0].size() > 1 && args[0][0] == '-') {
        return CommandLineAnswer{WrongCommandLineCode, "",
                                 "zerkam15: " + fillIn(tr("unknown option: {0}"), {utf8::printable(args[0])}) + "\n" +
                                     usage()};
    }
    const std::string directory = resolveDataDirectory(dataDirectoryArgument(args));
    if (!dataDirectoryFits(directory)) {
        return CommandLineAnswer{WrongCommandLineCode, "", "zerkam15: " + overlongDataDirectoryMessage(directory) + "\n"};
    }
    return std::nullopt;
}

int writeCommandLineAnswer(std::string_view program, const CommandLineAnswer& answer) {
    if (!writeText(stdout, answer.out)) {
        reportOutputError(program, errno);
        return OutputErrorCode;
    }
    writeText(stderr, answer.err);
    return answer.exitCode;
}

std::string dataDirectoryArgument(const std::vector<std::string>& args) {
    const std::size_t at = !args.empty() && args[0] == "--" ? 1 : 0;
    return at < args.size() ? args[at] : std::string();
}

}  // namespace zk
