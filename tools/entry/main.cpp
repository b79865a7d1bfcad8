// zerkam15-entry [DATADIR/]: the data entry on a real terminal, or in the
// console window on Windows.

#include <cstdio>
#include <string>
#include <vector>

#include "entry/forms/entry_program.h"
#include "shell/command_line.h"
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
    if (auto answer = zk::entry::answerEntryCommandLine(args)) {
        return zk::writeCommandLineAnswer("zerkam15-entry", *answer);
    }
    zk::ProgramResult result;
    {
        PlatformConsole console;
        zk::Toolkit toolkit(console);
        result = zk::entry::runEntryProgram(toolkit, args);
    }
    // Why the data file could not be opened, once the terminal is back.
    if (!result.error.empty()) zk::writeText(stderr, result.error);
    return result.exitCode;
}
