#include "report/server_system.h"

#include <thread>

namespace zk::report {

// Sockets are no C run-time files on Windows: no limit of them to raise.
std::size_t raiseOpenFileLimit() { return 0; }

std::size_t openDescriptors() { return 0; }

std::size_t usableProcessors() {
    const unsigned count = std::thread::hardware_concurrency();
    return count > 0 ? count : 1;
}

}  // namespace zk::report
