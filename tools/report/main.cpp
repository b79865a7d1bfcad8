// zerkam15-report [options] [DATADIR/]: the rankings and team sheets of the
// viewer as plain text or CSV, to standard output or to a file kept current.

#include "report/report_run.h"
#include "shell/command_line.h"
#include "shell/program_main.h"

int main(int argc, char** argv) {
    return zk::programMain(argc, argv, [](const auto& args) { return zk::report::reportMain(args, zk::programVersion()); });
}
