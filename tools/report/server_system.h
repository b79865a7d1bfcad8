#pragma once
// What the results server asks of the system, which differs between them:
// how many open files it may have, how many it has, and on how many
// processors it may run.

#include <cstddef>

namespace zk::report {

// Raises the soft limit of open files to the hard limit; the limit then in
// force, 0 where there is none to speak of (Windows).
std::size_t raiseOpenFileLimit();

// The descriptors open now; 0 where not known.
std::size_t openDescriptors();

// The processors this process may run on (its affinity), at least 1.
std::size_t usableProcessors();

}  // namespace zk::report
