#pragma once
// zerkam15-entry as one function over a console and its arguments, and its
// command line.

#include <string>
#include <vector>

#include "entry/forms/entry_status.h"
#include "shell/command_line.h"
#include "shell/console/program.h"
#include "shell/exit_codes.h"
#include "tui/toolkit.h"

namespace zk::entry {

inline constexpr const char* EntryProgram = "zerkam15-entry";

// Its command line: --help, --version, and the data directory.
ProgramCommandLine entryCommandLine();
// The answer instead of running: "--station NAME" taken out first, then as
// the viewer answers its one argument.
std::optional<CommandLineAnswer> answerEntryCommandLine(const ProgramCommandLine& commandLine,
                                                        const std::vector<std::string>& args);

// clock: the time of day row 25 tells a save with (the computer's local
// time when empty).
ProgramResult runEntryProgram(Toolkit& toolkit, const std::vector<std::string>& args, EntryClock clock = {});

// The exit code after a data file that the loader refuses (and that is
// left as it is), as the viewer's for the same file.
inline constexpr int RefusedFileCode = ExitTruncatedFile;

}  // namespace zk::entry
