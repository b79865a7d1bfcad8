// zerkam15-report [options] [DATADIR/]: the rankings and team sheets of the
// viewer as plain text or CSV.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "binary_stdio.h"
#include "shell/program_arguments.h"
#include "report/console_output.h"
#include "report/report_run.h"

namespace {

bool writeAll(std::FILE* stream, const std::string& bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) return false;
    return std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    zk::tools::useBinaryStandardStreams();
    const std::vector<std::string> args = zk::programArguments(argc, argv);
    const zk::report::ReportResult result = zk::report::runReport(args, ZK_VERSION);
    // A report cut short by a full disk must not look like a finished one.
    if (!zk::report::writeStandardOutput(result.out, result.encoding)) {
        const int error = errno;
        std::fprintf(stderr, "zerkam15-report: cannot write the output: %s\n", std::strerror(error));
        return zk::report::ExitFailed;
    }
    writeAll(stderr, result.err);
    return result.exitCode;
}
