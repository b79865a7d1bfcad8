#pragma once
// The whole of zerkam15-report short of the process: the command line in,
// the bytes for standard output and standard error and the exit code out.

#include <string>
#include <string_view>
#include <vector>

#include "report/output_encoding.h"
#include "report/report_options.h"

namespace zk::report {

inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;    // no data file, no such team, output not written
inline constexpr int ExitUsage = 2;     // wrong command line

struct ReportResult {
    int exitCode = ExitDone;
    std::string out;
    std::string err;
    OutputEncoding encoding = OutputEncoding::Utf8;  // of out
};

// args without the program name; version is the text --version shows.
// With --output the report goes to that file (out stays empty); a failure to
// write it is exit code 1 with the old file left as it was.
ReportResult runReport(const std::vector<std::string>& args, std::string_view version);
ReportResult runReport(const ParsedOptions& parsed, std::string_view version);

// The report of the data file as the options ask for it, in out; nothing
// written anywhere.
ReportResult produceReport(const ReportOptions& options);

// True when the command line asks to keep the output current (--watch)
// rather than for one report, help or the version.
bool keepsWatching(const ParsedOptions& parsed);

}  // namespace zk::report
