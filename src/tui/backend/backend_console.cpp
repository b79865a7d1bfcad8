#include "tui/backend/backend_console.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "tui/backend/exit_restore.h"

namespace zk::backend {
namespace {

// The console that holds the terminal, for the exit handlers. One at a time.
std::atomic<BackendConsole*> liveConsole{nullptr};

void restoreLiveConsole() {
    if (BackendConsole* console = liveConsole.exchange(nullptr)) console->restore();
}

}  // namespace

BackendConsole::~BackendConsole() {
    BackendConsole* self = this;
    liveConsole.compare_exchange_strong(self, nullptr);
}

void BackendConsole::guardExits() {
    giveBackOnExit(restoreLiveConsole);
    liveConsole = this;
}

void BackendConsole::restore() {
    BackendConsole* self = this;
    liveConsole.compare_exchange_strong(self, nullptr);
    giveBack();
}

void BackendConsole::dropExitGuard() { liveConsole = nullptr; }

void BackendConsole::take(const Input& input) {
    switch (input.key.action) {
        case DecodedKey::Action::Keys: pending_.add(input.key, input.presses); break;
        case DecodedKey::Action::Ignore: break;
        case DecodedKey::Action::Interrupt:
        case DecodedKey::Action::Suspend:
        case DecodedKey::Action::Resize:
            handle(input.key.action);
            present();
            break;
    }
}

int BackendConsole::readKey() {
    present();
    for (;;) {
        if (std::optional<int> code = pending_.take()) return *code;
        take(nextInput());
    }
}

std::optional<int> BackendConsole::readKeyWithin(int milliseconds) {
    const WaitDeadline::Clock::time_point deadline =
        WaitDeadline::Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    present();
    for (;;) {
        if (std::optional<int> code = pending_.take()) return code;
        // An event past the deadline (one already waiting) is still taken:
        // the deadline bounds the wait, not what was typed.
        std::optional<Input> input = nextInputBefore(deadline);
        if (!input) return std::nullopt;
        take(*input);
    }
}

void BackendConsole::wait(int milliseconds) {
    const WaitDeadline::Clock::time_point deadline = deadline_.next(WaitDeadline::Clock::now(), milliseconds);
    present();
    sleepUntil(deadline);
}

}  // namespace zk::backend
