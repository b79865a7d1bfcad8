#include "shell/console/console_main.h"

#include <cstdio>

#include "shell/program_main.h"
#include "shell/standard_output.h"
#ifdef _WIN32
#include "tui/wincon/windows_console.h"
using PlatformConsole = zk::WindowsConsole;
#else
#include "tui/terminal/terminal_console.h"
using PlatformConsole = zk::TerminalConsole;
#endif

namespace zk {

int consoleProgramMain(int argc, char** argv, const ConsoleProgram& program) {
    return programMain(argc, argv, [&](const std::vector<std::string>& args) {
        const ProgramCommandLine commandLine = program.commandLine();
        if (auto answer = program.answer(commandLine, args)) {
            return writeCommandLineAnswer(commandLine.program, *answer);
        }
        ProgramResult result;
        {
            PlatformConsole console(commandLine.program);
            Toolkit toolkit(console);
            result = program.run(toolkit, args);
        }  // the terminal or console is given back here, before any report
        if (!result.report.empty()) {
            std::fputs(result.report.c_str(), stdout);
            std::fputs("\n", stdout);
            std::fflush(stdout);
        }
        writeText(stderr, result.error);
        return result.exitCode;
    });
}

}  // namespace zk
