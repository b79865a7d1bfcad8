// What both platforms' atomic writes share: the names of their steps and the
// shape of their temporary files' names (the target's name, a dot and six
// letters or digits: mkstemp's on POSIX, a number on Windows).

#include "files/atomic_file.h"

#include "text/messages.h"

namespace zk::files {

const char* atomicWriteStepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::TemporaryCreated: return "temporary file created";
        case AtomicWriteStep::Written: return "written";
        case AtomicWriteStep::Flushed: return "flushed";
        case AtomicWriteStep::BeforeRename: return "before the rename";
        case AtomicWriteStep::Renamed: return "renamed";
    }
    return "?";
}

bool isAtomicWriteTemporary(std::string_view name, std::string_view targetName) {
    constexpr std::size_t kSuffix = 6;
    if (name.size() != targetName.size() + 1 + kSuffix) return false;
    if (name.substr(0, targetName.size()) != targetName || name[targetName.size()] != '.') return false;
    for (char c : name.substr(targetName.size() + 1)) {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alphanumeric) return false;
    }
    return true;
}

std::string fileKindProblem(FileKind kind) {
    switch (kind) {
        case FileKind::Missing:
        case FileKind::Regular: return {};
        case FileKind::Folder: return tr("it is a folder");
        case FileKind::Link: return tr("it is a symbolic link");
        case FileKind::Fifo: return tr("it is a FIFO (a named pipe)");
        case FileKind::Device: return tr("it is a device");
        case FileKind::Socket: return tr("it is a socket, not a file or a device that can be written");
        case FileKind::Other: return tr("it is not a regular file");
        case FileKind::Unknown: break;
    }
    return tr("it cannot be looked at");
}

}  // namespace zk::files
