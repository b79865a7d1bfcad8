// zerkam15 [DATADIR/]: the results viewer on a real terminal, or in the
// console window on Windows.

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include "tui/wincon/windows_console.h"
using PlatformConsole = zk::WindowsConsole;
#else
#include "tui/terminal/terminal_console.h"
using PlatformConsole = zk::TerminalConsole;
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end with LF on every system, as the tools write them: the C
    // run-time would make CR LF of each LF written to a stream in text mode.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
#endif
    zk::initMessages();
    const std::vector<std::string> args = zk::programArguments(argc, argv);
    if (auto answer = zk::answerCommandLine(args)) {
        // --help or --version cut short by a full disk must not look done.
        if (!zk::writeText(stdout, answer->out)) {
            zk::reportOutputError("zerkam15", errno);
            return zk::OutputErrorCode;
        }
        zk::writeText(stderr, answer->err);
        return answer->exitCode;
    }
    zk::ProgramResult result;
    {
        PlatformConsole console;
        result = zk::runProgram(console, args);
    }  // the terminal or console is given back here, before any report
    if (!result.report.empty()) {
        std::fputs(result.report.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    zk::writeText(stderr, result.error);
    return result.exitCode;
}
