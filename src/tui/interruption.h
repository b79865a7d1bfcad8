#pragma once
// What a program keeps when it is ended from outside: Ctrl-C, the terminal
// or console window closed (a hang-up), a request to terminate. A program
// that holds something worth keeping (a form half typed) registers a
// handler for as long as it holds it; a console backend that ends the
// program on one of those ways runs it first, in the program's ordinary
// context (never inside a signal handler: the terminal backend holds such
// a signal back until its key loop sees it), and then ends the program
// with the exit code it was given.
//
// The toolkit knows nothing of what is kept: the handler is the program's.

namespace zk {

class InterruptionHandler {
public:
    virtual ~InterruptionHandler() = default;
    // exitCode: what the program is about to end with (128 + the signal's
    // number: 130 Ctrl-C, 129 hang-up, 143 terminate). It must not read
    // keys or draw.
    virtual void interrupted(int exitCode) = 0;
};

// Registers handler until the registration ends (one at a time: a later
// one stands in for an earlier one until it ends).
class InterruptionRegistration {
public:
    explicit InterruptionRegistration(InterruptionHandler& handler);
    ~InterruptionRegistration();
    InterruptionRegistration(const InterruptionRegistration&) = delete;
    InterruptionRegistration& operator=(const InterruptionRegistration&) = delete;

private:
    InterruptionHandler* previous_;
};

// For the backends. True while a handler is registered; safe to call from
// a signal handler.
bool interruptionHandlerRegistered() noexcept;
// Runs the registered handler, once per registration whatever thread or
// way out calls it (a call while it runs returns once it has finished);
// nothing when none is registered. An exception it throws is
// swallowed: the program ends anyway.
void runInterruptionHandler(int exitCode) noexcept;

}  // namespace zk
