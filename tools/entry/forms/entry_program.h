#pragma once
// zerkam15-entry as one function over a console and its arguments, and its
// command line's answers (--help, --version, a refused folder).

#include <optional>
#include <string>
#include <vector>

#include "entry/forms/entry_status.h"
#include "shell/command_line.h"
#include "shell/console/program.h"
#include "tui/toolkit.h"

namespace zk::entry {

// Empty when the program is to run; args are those after the program name.
std::optional<CommandLineAnswer> answerEntryCommandLine(const std::vector<std::string>& args);

// clock: the time of day row 25 tells a save with (the computer's local
// time when empty).
ProgramResult runEntryProgram(Toolkit& toolkit, const std::vector<std::string>& args, EntryClock clock = {});

// The exit code after a data file that the loader refuses (and that is
// left as it is), as the viewer's for the same file.
inline constexpr int RefusedFileCode = 100;

}  // namespace zk::entry
