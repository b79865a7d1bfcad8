// zerkam15-entry [DATADIR/]: the data entry on a real terminal, or in the
// console window on Windows.

#include "entry/forms/entry_program.h"
#include "shell/console/console_main.h"

int main(int argc, char** argv) {
    return zk::consoleProgramMain(argc, argv, {zk::entry::entryCommandLine, zk::entry::runEntryProgram, zk::entry::answerEntryCommandLine});
}
