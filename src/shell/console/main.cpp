// zerkam15 [DATADIR/]: the results viewer on a real terminal, or in the
// console window on Windows.

#include <cstdio>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/console/program.h"
#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#ifdef _WIN32
#include "tui/wincon/windows_console.h"
using PlatformConsole = zk::WindowsConsole;
#else
#include "tui/terminal/terminal_console.h"
using PlatformConsole = zk::TerminalConsole;
#endif

int main(int argc, char** argv) {
    zk::useBinaryStandardStreams();
    zk::initMessages();
    const std::vector<std::string> args = zk::programArguments(argc, argv);
    if (auto answer = zk::answerCommandLine(args)) return zk::writeCommandLineAnswer("zerkam15", *answer);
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
