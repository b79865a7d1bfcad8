#pragma once
// The start of a program on the console, the viewer's and the data entry's
// alike: the skeleton of every program (program_main.h), the command line
// answered before the console is touched, the platform's console (the
// terminal, or the console window on Windows) taken for the run and given
// back before anything is said on the standard streams.

#include <optional>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/console/program.h"
#include "tui/toolkit.h"

namespace zk {

struct ConsoleProgram {
    // The program's command line, made once the messages' language is
    // chosen; its one argument is the data directory.
    ProgramCommandLine (*commandLine)();
    // The run on the console, with the arguments after the program name.
    ProgramResult (*run)(Toolkit& toolkit, const std::vector<std::string>& args);
    // What the program answers instead of running (--help, --version, a
    // wrong command line); a program with an option before the directory
    // gives its own.
    std::optional<CommandLineAnswer> (*answer)(const ProgramCommandLine& commandLine,
                                               const std::vector<std::string>& args) = answerDataDirectoryCommandLine;
};

int consoleProgramMain(int argc, char** argv, const ConsoleProgram& program);

}  // namespace zk
