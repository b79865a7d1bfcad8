#include "restore_command.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <optional>

#include "command_messages.h"
#include "data/data_file_reader.h"
#include "data/loader.h"
#include "file_io.h"
#include "files/atomic_file.h"
#include "files/file_error.h"
#include "history_command.h"
#include "journal/folder_lock.h"
#include "journal/journal.h"
#include "journal/journalled_write.h"
#include "shell/data_directory_argument.h"
#include "shell/standard_output.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::datafile {

int restoreCommand(const std::vector<std::string>& args) {
    std::optional<std::string> folderArgument;
    std::optional<std::int64_t> to;
    std::optional<std::string> station;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool hasValue = k + 1 < args.size();
        if (a == "--to") {
            if (!hasValue) return usageError(fillIn(tr("{0} needs a value"), {a}));
            const std::string& n = args[++k];
            if (n.empty() || n.size() > 12 || n.find_first_not_of("0123456789") != std::string::npos || n[0] == '0') {
                return usageError(fillIn(tr("--to takes the number of a journal entry, not {0}"), {utf8::printable(n)}));
            }
            to = std::stoll(n);
        } else if (a == "--station") {
            if (!hasValue || args[k + 1].empty()) return usageError(fillIn(tr("{0} needs a value"), {a}));
            station = args[++k];
        } else if (!folderArgument && (a.empty() || a[0] != '-' || a == "-")) {
            folderArgument = a;
        } else {
            return usageError(fillIn(tr("restore does not take {0}"), {utf8::printable(a)}));
        }
    }
    if (!folderArgument || !to) return usageError(tr("restore takes DIR and --to N"));
    const std::string dataFile = dataFileArgument(*folderArgument);
    const std::string folder = folderOfDataFile(dataFile);
    // The journal is the folder's, and so is the file it rebuilds.
    std::string named = dataFile.substr(folder.size());
#ifdef _WIN32
    for (char& c : named) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
    if (named != DataFileName) {
        return usageError(fillIn(tr("restore writes a folder's {0}, not {1}"),
                                 {std::string(DataFileName), utf8::printable(dataFile)}));
    }

    // One writer at a time: waits for an entry program's save under way.
    journal::FolderLock lock;
    std::string reason;
    switch (lock.acquire(folder + journal::LockFileName, reason, journal::LockPatience)) {
        case journal::LockOutcome::Held: break;
        case journal::LockOutcome::HeldByOther:
            complain(fillIn(tr("{0}: another program's save held the folder's lock too long; try again"),
                            {utf8::printable(dataFile)}));
            return 1;
        case journal::LockOutcome::NotCarried:
        case journal::LockOutcome::Failed:
            complain(reason);
            return 1;
    }

    // The file as it stands, to be kept as the backup.
    std::vector<std::uint8_t> current;
    bool present = false;
    const files::FileKind kind = files::fileKindOf(dataFile);
    if (kind != files::FileKind::Missing) {
        DataFileReader file;
        errno = 0;
        if (!file.open(dataFile)) {
            const std::string why = errno != 0 ? std::string(std::strerror(errno))
                                               : files::fileKindProblem(kind == files::FileKind::Link ? files::FileKind::Other : kind);
            complain(cannotOpenDataFileMessage(dataFile, why));
            return 1;
        }
        current.resize(static_cast<std::size_t>(file.sizeWhenOpened()));
        std::size_t got = 0;
        if (!file.readUpTo(current.data(), current.size(), got)) {
            complain(files::fileError(tr("cannot read {0}"), dataFile));
            return 1;
        }
        current.resize(got);
        present = true;
    }

    journal::JournalledFolder journalled(folder);
    std::int64_t last = 0;
    std::string detail;
    const journal::JournalNotice notice =
        journalled.check(present ? &current : nullptr, true, station.value_or(journal::stationName()),
                         std::time(nullptr), last, detail);
    if (notice == journal::JournalNotice::Unreadable) {
        complain(detail);
        return 1;
    }
    if (journalled.contents().entries.empty()) {
        complain(fillIn(tr("no journal {0}: no save has been journalled in this folder"),
                        {utf8::printable(journalled.journalPath())}));
        return 1;
    }
    if (notice == journal::JournalNotice::FileChanged || notice == journal::JournalNotice::Damaged) {
        // Said, and not in the way: the file now is kept as the backup and
        // whole in the restore's entry.
        complain(detail);
    }
    std::vector<std::uint8_t> restored;
    std::string error;
    if (!journal::fileAfterEntry(journalled.contents(), *to, restored, error)) {
        complain(utf8::printable(journalled.journalPath()) + ": " + error);
        return 1;
    }
    if (present && restored == current) {
        if (!writeText(stdout, fillIn(tr("{0} is already as it stood after entry {1}; nothing written\n"),
                                      {utf8::printable(dataFile), std::to_string(*to)}))) {
            reportOutputError("zerkam15-datafile", errno);
            return 1;
        }
        return 0;
    }
    const journal::WriteOutcome outcome = journalled.write(
        present ? &current : nullptr, restored, journal::changesBetween(present ? current : std::vector<std::uint8_t>(), restored),
        *to, station.value_or(journal::stationName()), std::time(nullptr), journal::WriteHooks{});
    if (outcome.failure != journal::WriteFailure::None) {
        complain(outcome.detail);
        return 1;
    }
    const std::string message =
        present ? fillIn(tr("{0} written as it stood after entry {1}; the file it replaced is kept as {2}; journalled as "
                            "entry {3}\n"),
                         {utf8::printable(dataFile), std::to_string(*to), utf8::printable(journalled.backupPath()),
                          std::to_string(journalled.contents().entries.back().n)})
                : fillIn(tr("{0} written as it stood after entry {1}; journalled as entry {2}\n"),
                         {utf8::printable(dataFile), std::to_string(*to),
                          std::to_string(journalled.contents().entries.back().n)});
    if (!writeText(stdout, message)) {
        reportOutputError("zerkam15-datafile", errno);
        return 1;
    }
    return 0;
}

}  // namespace zk::datafile
