/*
 * Puts the program's name before messages on standard error; usageError reports through complain
 * and only returns the exit code, leaving the exit to its caller.
 */
#include "command_messages.h"

#include <cstdio>

#include "datafile_program.h"
#include "shell/command_line.h"
#include "shell/exit_codes.h"
#include "shell/standard_output.h"
#include "text/messages.h"

namespace zk::datafile {

void complain(const std::string& message) { writeText(stderr, programMessage(DatafileProgram, message)); }

int usageError(const std::string& message) {
    complain(message + "\n" + tr("Try 'zerkam15-datafile --help'."));
    return ExitUsage;
}

}  // namespace zk::datafile
