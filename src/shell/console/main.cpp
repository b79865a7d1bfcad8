// zerkam15 [DATADIR/]: the results viewer on a real terminal, or in the
// console window on Windows.

#include "shell/console/console_main.h"
#include "shell/console/program.h"

int main(int argc, char** argv) { return zk::consoleProgramMain(argc, argv, {zk::viewerCommandLine, zk::runProgram}); }
