#include "report/stop_request.h"

#include <atomic>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zk::report {
namespace {

std::atomic<bool> requested{false};

// Runs on a thread of its own, which the console starts for the event.
BOOL WINAPI noteStop(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    requested = true;
    return TRUE;
}

}  // namespace

void catchStopRequests() { ::SetConsoleCtrlHandler(noteStop, TRUE); }

bool stopRequested() { return requested; }

}  // namespace zk::report
