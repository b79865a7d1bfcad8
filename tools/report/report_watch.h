#pragma once
// zerkam15-report --watch --output FILE: writes FILE, then writes it again
// whenever the data file has changed and the save has ended, until Ctrl-C
// or SIGTERM. What cannot be written (a file caught in the middle of a
// save, a file gone or unreadable for a while, an output that cannot be
// replaced) is told on standard error with the time, FILE keeps the last
// good report, and the attempt is made again until it succeeds (at most a
// second apart, watch_loop.h).
// Unless --quiet, standard error also says what is watched once the first
// report is written, and each report written, with the time:
//   zerkam15-report: 14:02:36: watching adat/15korvex.dat, writing eredmeny.html
//   zerkam15-report: 14:02:36: wrote eredmeny.html

#include <string_view>

#include "report/report_options.h"

namespace zk::report {

// The exit code: that of the first report when it fails, otherwise 0 once
// a stop is asked for.
int watchReport(const ParsedOptions& parsed, std::string_view version);

// zerkam15-report --serve [ADDRESS:]PORT: the pages of served_site.h
// served from memory, made again whenever the data file has changed and
// the save has ended, as --watch does (and --output written beside them).
// Unless --quiet, standard error says where the pages are served and, for
// an address the room reaches, the address phones open. The exit code is 1
// when the address cannot be served or the first pages cannot be made,
// otherwise 0 once a stop is asked for.
int serveReport(const ParsedOptions& parsed, std::string_view version);

}  // namespace zk::report
