// zerkam15 [DATADIR/]: the results viewer on a real terminal.

#include <cstdio>
#include <string>
#include <vector>

#include "shell/program.h"
#include "tui/terminal/terminal_console.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (auto info = zk::commandLineInfo(args)) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    zk::ProgramResult result;
    {
        zk::TerminalConsole console;
        result = zk::runProgram(console, args);
    }  // the terminal is given back here, before any report
    if (!result.report.empty()) {
        std::fputs(result.report.c_str(), stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    return result.exitCode;
}
