#include "tui/interruption.h"

#include <atomic>
#include <mutex>

namespace zk {
namespace {

std::atomic<InterruptionHandler*> registered{nullptr};
std::atomic<bool> ran{false};
// Held while the handler runs: a second way out (the Windows console's
// control thread and the program's own thread at once) waits for the first
// to finish before it ends the program.
std::mutex running;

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
    if (handler == nullptr) return;
    const std::lock_guard<std::mutex> lock(running);
    if (ran.exchange(true)) return;
    try {
        handler->interrupted(exitCode);
    } catch (...) {
        // The program is on its way out; what could not be kept is the
        // handler's to tell.
    }
}

}  // namespace zk
