#pragma once
// zerkam15-datafile: its command line and its three commands, check, dump
// and build, over the data file; main.cpp only starts it.

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace zk::datafile {

inline constexpr const char* DatafileProgram = "zerkam15-datafile";

// Its command line: a command first (dump, build, check), or --help or
// --version alone.
ProgramCommandLine datafileCommandLine();

// The program after the skeleton's start: args after the program name, the
// exit code out.
int datafileMain(const std::vector<std::string>& args);

}  // namespace zk::datafile
