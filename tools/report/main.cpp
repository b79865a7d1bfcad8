// zerkam15-report [options] [DATADIR/]: the rankings and team sheets of the
// viewer as plain text or CSV, to standard output or to a file kept current.

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/program_arguments.h"
#include "shell/standard_output.h"
#include "report/console_output.h"
#include "report/report_run.h"
#include "report/report_watch.h"
#include "text/messages.h"

int main(int argc, char** argv) {
    zk::initMessages();
    zk::useBinaryStandardStreams();
    const std::vector<std::string> args = zk::programArguments(argc, argv);
    const zk::report::ParsedOptions parsed = zk::report::parseReportOptions(args);
    if (zk::report::keepsWatching(parsed) && parsed.options.serve) return zk::report::serveReport(parsed, ZK_VERSION);
    if (zk::report::keepsWatching(parsed)) return zk::report::watchReport(parsed, ZK_VERSION);
    const zk::report::ReportResult result = zk::report::runReport(parsed, ZK_VERSION);
    // A report cut short by a full disk must not look like a finished one.
    if (!zk::report::writeStandardOutput(result.out, result.encoding)) {
        zk::reportOutputError("zerkam15-report", errno);
        return zk::report::ExitFailed;
    }
    zk::writeText(stderr, result.err);
    return result.exitCode;
}
