// zerkam15-entry [--station NAME] [DATADIR/]: the data entry on a real
// terminal, or in the console window on Windows.

#include "entry/forms/entry_program.h"
#include "shell/console/console_main.h"

int main(int argc, char** argv) {
    return zk::consoleProgramMain(
        argc, argv,
        {zk::entry::entryCommandLine,
         [](zk::Toolkit& toolkit, const std::vector<std::string>& args) { return zk::entry::runEntryProgram(toolkit, args); },
         zk::entry::answerEntryCommandLine});
}
