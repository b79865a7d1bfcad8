/*
 * Builds error texts that end in the system's text for errno, so a caller must come here straight
 * after the failed call, before anything else changes errno.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>

#include "text/messages.h"
#include "text/printable.h"

namespace zk::files {

std::string fileError(std::string_view message, const std::string& path) {
    // Copied first, since building the message may allocate and change errno.
    const int error = errno;
    return fillIn(message, {utf8::printable(path)}) + ": " + std::strerror(error);
}

std::string withSystemReason(const std::string& message) {
    const int error = errno;
    return message + ": " + std::strerror(error);
}

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + utf8::printable(path) + ": " + std::strerror(errno);
}

}  // namespace zk::files
