#pragma once
// What every console backend does the same way around its own input, output
// and clock, so that a backend supplies only those:
//
// - Reading a key presents the screen first, then gives a code left from the
//   last input event, or waits for the next event: its key codes are queued
//   (every press of a key held down), and an action (a resize, Ctrl-C,
//   Ctrl-Z) is the backend's to handle, after which the screen is presented
//   again. An event without codes or action is passed over.
// - A wait presents the screen and sleeps until its deadline, which follows
//   on from the last one (WaitDeadline), so that an animation keeps time.
// - Giving the terminal back: the derived constructor calls guardExits()
//   once it holds the terminal; from then on exit() and an uncaught
//   exception give it back as restore() and the derived destructor do.

#include "tui/backend/decoded_key.h"
#include "tui/backend/pending_keys.h"
#include "tui/backend/wait_deadline.h"
#include "tui/model_console.h"

namespace zk::backend {

class BackendConsole : public ModelConsole {
public:
    ~BackendConsole() override;

    int readKey() final;
    std::optional<int> readKeyWithin(int milliseconds) final;
    void wait(int milliseconds) final;

    // Gives the terminal back (giveBack) and leaves the exit guard. Safe to
    // call more than once.
    void restore();

    // The exit guard forgets the console without giving anything back: for
    // a backend that has given the terminal back on a way out of its own
    // (a handler that ends the process while holding what giveBack needs).
    static void dropExitGuard();

protected:
    BackendConsole() = default;

    // One input event as the program reads it: a key and how many times it
    // was pressed.
    struct Input {
        DecodedKey key;
        int presses = 1;
    };

    // Waits for the next input event; a backend whose input is gone ends the
    // program rather than return.
    virtual Input nextInput() = 0;
    // The same, waiting at most until the deadline; nothing when no event
    // came by then.
    virtual std::optional<Input> nextInputBefore(WaitDeadline::Clock::time_point deadline) = 0;
    // An action other than Keys and Ignore.
    virtual void handle(DecodedKey::Action action) = 0;
    // Brings the terminal up to the screen model.
    virtual void present() = 0;
    virtual void sleepUntil(WaitDeadline::Clock::time_point deadline) = 0;
    // Gives the terminal back as the shell had it; safe to call more than once.
    virtual void giveBack() = 0;

    void guardExits();

private:
    // Takes one input event: its codes queued, its action handled.
    void take(const Input& input);

    PendingKeys pending_;
    WaitDeadline deadline_;
};

}  // namespace zk::backend
