#pragma once
// The whole of zerkam15-report short of the process: the command line in,
// the bytes for standard output and standard error and the exit code out.

#include <string>
#include <string_view>
#include <vector>

#include "report/output_encoding.h"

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
ReportResult runReport(const std::vector<std::string>& args, std::string_view version);

}  // namespace zk::report
