#pragma once
// The whole program as one function over a console and its arguments.

#include <optional>
#include <string>
#include <vector>

#include "tui/console.h"

namespace zk {

struct ProgramResult {
    int exitCode = 0;
    // The run-time error report ("Runtime error 100"), printed by the caller
    // once the terminal is restored; empty on a normal end.
    std::string report;
};

// args are the command-line arguments after the program name.
ProgramResult runProgram(Console& console, const std::vector<std::string>& args);

// The text of --help or --version when the first argument asks for it.
std::optional<std::string> commandLineInfo(const std::vector<std::string>& args);

}  // namespace zk
