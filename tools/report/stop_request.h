#pragma once
// Ctrl-C and SIGTERM (on Windows Ctrl-C and Ctrl-Break) while the report
// watches its data file: from catchStopRequests() on they are only noted,
// so that an output being written is finished and renamed (or its
// temporary file removed) before the program ends, with exit code 0. SIGHUP
// counts as one too, unless it was ignored at start (under nohup).

namespace zk::report {

void catchStopRequests();
bool stopRequested();

#ifndef _WIN32
// A descriptor that becomes readable once a stop is requested, for poll();
// -1 before catchStopRequests().
int stopRequestDescriptor();
#endif

}  // namespace zk::report
