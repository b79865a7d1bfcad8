#include "report/stop_request.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace zk::report {
namespace {

std::atomic<bool> requested{false};
// A pipe the handler writes a byte to, so that a wait in poll() wakes up
// whenever the signal comes, also just before the wait begins.
int wakeRead = -1;
int wakeWrite = -1;

void noteStop(int) {
    const int saved = errno;
    requested = true;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

void catchStopRequests() {
    if (wakeRead >= 0) return;
    int ends[2];
    if (::pipe(ends) != 0) return;
    for (int fd : ends) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    wakeRead = ends[0];
    wakeWrite = ends[1];

    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

bool stopRequested() { return requested; }

int stopRequestDescriptor() { return wakeRead; }

}  // namespace zk::report
