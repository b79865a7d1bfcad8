#include "tui/backend/exit_restore.h"

#include <atomic>
#include <cstdlib>
#include <exception>

namespace zk::backend {
namespace {

std::atomic<void (*)()> giveBackFunction{nullptr};
std::terminate_handler previousTerminate = nullptr;

void giveBackNow() {
    if (void (*giveBack)() = giveBackFunction.load()) giveBack();
}

[[noreturn]] void giveBackOnTerminate() {
    giveBackNow();
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

}  // namespace

void giveBackOnExit(void (*giveBack)()) {
    giveBackFunction = giveBack;
    static const bool registered = [] {
        previousTerminate = std::set_terminate(giveBackOnTerminate);
        return std::atexit(giveBackNow) == 0;
    }();
    (void)registered;
}

}  // namespace zk::backend
