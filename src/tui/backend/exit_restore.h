#pragma once
// Gives the console back on the ways out that never reach the console's
// destructor: exit() (after Ctrl-C, say) and an exception nobody catches,
// which ends the program through std::terminate without unwinding.

namespace zk::backend {

// Calls giveBack at exit, and on std::terminate before the handler that was
// in force (the report of the exception, the abort). Registered once per
// program; a later call replaces the function.
void giveBackOnExit(void (*giveBack)());

}  // namespace zk::backend
