#pragma once
// The whole of zerkam15-report short of the process: the command line in,
// the bytes for standard output and standard error and the exit code out.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "report/output_encoding.h"
#include "report/report_format.h"
#include "report/report_options.h"
#include "shell/exit_codes.h"

namespace zk::report {

// The exit codes of every program (shell/exit_codes.h): 1 for no data file,
// no such team, the output not written; 2 for a wrong command line.
using zk::ExitDone;
using zk::ExitFailed;
using zk::ExitUsage;

struct ReportResult {
    int exitCode = ExitDone;
    std::string out;
    std::string err;
    OutputEncoding encoding = OutputEncoding::Utf8;  // of out
};

// args without the program name; version is the text --version shows.
// A wrong command line, --help and --version are answered as every program
// answers them (answerCommandLine).
// With --output the report goes to that file (out stays empty); a failure to
// write it is exit code 1 with the old file left as it was.
ReportResult runReport(const std::vector<std::string>& args, std::string_view version);
ReportResult runReport(const ParsedOptions& parsed, std::string_view version);

// The report of the data file as the options ask for it, in out; nothing
// written anywhere.
ReportResult produceReport(const ReportOptions& options);

// The competition of the data file, loaded and scored, or the result of
// the run that failed to load it.
struct LoadedReport {
    std::unique_ptr<Competition> competition;
    ReportResult failure;
};
LoadedReport loadForReport(const ReportOptions& options);

// One report of a loaded competition: the sheets of the given teams (table
// positions), else the one list, else every list.
struct ReportPage {
    OutputFormat format = OutputFormat::Text;
    OutputEncoding encoding = OutputEncoding::Utf8;
    std::optional<int> list;
    std::vector<int> teams;
    std::optional<int> refreshSeconds;
    bool light = false;              // the board in dark on light
    std::optional<CsvDialect> csvDialect;
    std::optional<ServedAt> served;  // a page served over HTTP, and where
    bool decimalPoint = false;       // the page and the board with a decimal point (--decimal-point)
    // Served: the results page without the team sheets, its names leading
    // to the teams' own pages, and a team page with its way back to it.
    bool sheetsApart = false;
    std::string backLink;
    std::optional<std::string> liveState;  // PageInfo::liveState
};
std::string writeReport(Competition& competition, const ReportPage& page);

// True when the command line asks to keep the output current (--watch) or
// to serve the pages (--serve) rather than for one report, help or the version.
bool keepsWatching(const ParsedOptions& parsed);

// The whole program after the skeleton's start: one report to standard
// output, or kept current (--watch), or served (--serve).
int reportMain(const std::vector<std::string>& args, std::string_view version);

}  // namespace zk::report
