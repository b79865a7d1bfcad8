#pragma once
// The whole program as one function over a console and its arguments.

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "tui/console.h"
#include "tui/toolkit.h"

namespace zk {

struct ProgramResult {
    int exitCode = 0;
    // The run-time error report ("Runtime error 100"), printed by the caller
    // once the terminal is restored; empty on a normal end.
    std::string report;
    // For standard error once the terminal is given back (why the data
    // file could not be opened), with its line end; empty when all went well.
    std::string error;
};

inline constexpr const char* ViewerProgram = "zerkam15";

// The viewer's command line: --help, --version, and the data directory.
ProgramCommandLine viewerCommandLine();

// args are the command-line arguments after the program name, as
// answerDataDirectoryCommandLine has let them through; a data directory it refuses is
// refused here too, with nothing drawn.
ProgramResult runProgram(Console& console, const std::vector<std::string>& args);
// The same on a toolkit the caller keeps, so that an observer (a test) can
// look at the toolkit's state while the program runs.
ProgramResult runProgram(Toolkit& toolkit, const std::vector<std::string>& args);

}  // namespace zk
