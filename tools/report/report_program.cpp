#include <cerrno>

#include "report/console_output.h"
#include "report/report_run.h"
#include "report/report_watch.h"
#include "shell/standard_output.h"

namespace zk::report {

int reportMain(const std::vector<std::string>& args, std::string_view version) {
    const ParsedOptions parsed = parseReportOptions(args);
    if (keepsWatching(parsed) && parsed.options.serve) return serveReport(parsed, version);
    if (keepsWatching(parsed)) return watchReport(parsed, version);
    const ReportResult result = runReport(parsed, version);
    // A report cut short by a full disk must not look like a finished one.
    if (!writeStandardOutput(result.out, result.encoding)) {
        reportOutputError(reportCommandLine().program, errno);
        return ExitFailed;
    }
    writeText(stderr, result.err);
    return result.exitCode;
}

}  // namespace zk::report
