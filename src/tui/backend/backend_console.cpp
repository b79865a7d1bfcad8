#include "tui/backend/backend_console.h"

#include <atomic>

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

int BackendConsole::readKey() {
    present();
    for (;;) {
        if (std::optional<int> code = pending_.take()) return *code;
        const Input input = nextInput();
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
}

void BackendConsole::wait(int milliseconds) {
    const WaitDeadline::Clock::time_point deadline = deadline_.next(WaitDeadline::Clock::now(), milliseconds);
    present();
    sleepUntil(deadline);
}

}  // namespace zk::backend
