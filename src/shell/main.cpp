// zerkam15 [DATADIR/]: the results viewer on a real terminal, or on Windows
// in the console window.

#include <cstdio>
#include <string>
#include <vector>

#include "shell/program.h"
#include "shell/program_arguments.h"
#ifdef _WIN32
#include "tui/wincon/windows_console.h"
#else
#include "tui/terminal/terminal_console.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args = zk::programArguments(argc, argv);
    if (auto info = zk::commandLineInfo(args)) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    zk::ProgramResult result;
    {
#ifdef _WIN32
        zk::WindowsConsole console;
#else
        zk::TerminalConsole console;
#endif
        result = zk::runProgram(console, args);
    }  // the terminal is given back here, before any report
    if (!result.report.empty()) {
        std::fputs(result.report.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    return result.exitCode;
}
