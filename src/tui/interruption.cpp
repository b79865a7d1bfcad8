#include "tui/interruption.h"

#include <atomic>

namespace zk {
namespace {

std::atomic<InterruptionHandler*> registered{nullptr};
std::atomic<bool> ran{false};

static_assert(std::atomic<InterruptionHandler*>::is_always_lock_free,
              "read from a signal handler: the pointer must be lock-free");

}  // namespace

InterruptionRegistration::InterruptionRegistration(InterruptionHandler& handler)
    : previous_(registered.exchange(&handler)) {
    ran.store(false);
}

InterruptionRegistration::~InterruptionRegistration() { registered.store(previous_); }

bool interruptionHandlerRegistered() noexcept { return registered.load() != nullptr; }

void runInterruptionHandler(int exitCode) noexcept {
    InterruptionHandler* handler = registered.load();
    if (handler == nullptr || ran.exchange(true)) return;
    try {
        handler->interrupted(exitCode);
    } catch (...) {
        // The program is on its way out; what could not be kept is the
        // handler's to tell.
    }
}

}  // namespace zk
