/*
 * Records each save in the journal before the new bytes replace the old ones, and tells at start
 * whether journal and data file still agree. check and write both begin with refresh, which brings
 * contents_, tail_ and sizeRead_ up to the file, and add lines through append, which extends file
 * and memory together. New lines are built from tail_, so it has to be current before saveLine or
 * markLine is called. An empty sizeRead_ makes the next refresh read the journal again.
 */
#include "journal/journalled_write.h"

#include <algorithm>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/data_file_reader.h"
#include "data/loader.h"
#include "text/messages.h"
#include "text/printable.h"

namespace zk::journal {
namespace {

// Borrows the vector's memory: the view holds only while the vector lives and is not resized.
std::string_view asView(const std::vector<std::uint8_t>& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Takes the path as UTF-8. The error_code overload does not throw for a missing file; every
// failure becomes nullopt, so absent and unreadable look the same here.
std::optional<std::uint64_t> sizeOf(const std::string& path) {
    std::error_code failed;
    const std::uint64_t size = std::filesystem::file_size(std::filesystem::u8path(path), failed);
    if (failed) return std::nullopt;
    return size;
}

}  // namespace

// The names are joined without adding a separator: "data" instead of "data/" would give
// "data15korvex.bak" beside the folder.
JournalledFolder::JournalledFolder(std::string directory)
    : dataPath_(directory + std::string(DataFileName)),
      backupPath_(directory + BackupFileName),
      journalPath_(directory + JournalFileName) {}

bool JournalledFolder::refresh(std::string& error) {
    const std::optional<std::uint64_t> size = sizeOf(journalPath_);
    // Length is the only sign of change looked at, so an edit that keeps the length passes unseen
    // here; check drops sizeRead_ for that reason.
    if (sizeRead_ && size && *size == *sizeRead_ && files::fileKindOf(journalPath_) == files::FileKind::Regular) {
        return true;
    }
    std::string text;
    switch (readJournalText(journalPath_, text, error)) {
        case JournalRead::Missing:
            contents_ = {};
            sizeRead_ = std::nullopt;
            tail_ = {};
            return true;
        case JournalRead::Failed:
            // contents_ and tail_ keep their old values, but without a size the next call cannot
            // take the short way and reads again.
            sizeRead_ = std::nullopt;
            return false;
        case JournalRead::Read:
            break;
    }
    // Another program appended whole entries to a whole journal: only
    // those are read (and checked against the last one known).
    if (sizeRead_ && *sizeRead_ > 0 && text.size() > *sizeRead_ && text[*sizeRead_ - 1] == '\n' &&
        !contents_.tornTail && contents_.damage.empty() && !contents_.entries.empty()) {
        // Example: 200 bytes known holding 4 lines, 320 read now. Byte 199 is a newline, so
        // parsing goes on at byte 200 with line number 5.
        const auto lines = static_cast<std::size_t>(
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*sizeRead_), '\n'));
        parseMoreJournal(contents_, std::string_view(text).substr(*sizeRead_), lines + 1);
        tail_ = tailOf(contents_);
        sizeRead_ = text.size();
        return true;
    }
    contents_ = parseJournal(text);
    tail_ = tailOf(contents_);
    sizeRead_ = text.size();
    return true;
}

bool JournalledFolder::append(const std::string& line, const AppendOptions& options, std::string& error) {
    if (!appendToJournal(journalPath_, line, options, error)) {
        // The file's state is in doubt after a failure, so the next refresh has to read it.
        sizeRead_ = std::nullopt;
        return false;
    }
    // The line is parsed back as a reader would parse it, so memory holds what the file says and
    // not what the caller meant.
    JournalContents added = parseJournal(line);
    for (Entry& e : added.entries) {
        e.line = contents_.entries.empty() ? 1 : contents_.entries.back().line + 1;
        contents_.entries.push_back(std::move(e));
    }
    tail_ = tailOf(contents_);
    // Measured, not added up, because appendToJournal may put a newline in front: 200 bytes with a
    // torn end and a line of 120 give 321.
    sizeRead_ = sizeOf(journalPath_);
    return true;
}

JournalNotice JournalledFolder::check(const std::vector<std::uint8_t>* dataFile, bool settle,
                                      const std::string& station, std::time_t now, std::int64_t& entry,
                                      std::string& detail) {
    entry = 0;
    // Forces a real read, even when the length is the one last seen.
    sizeRead_ = std::nullopt;
    if (!refresh(detail)) return JournalNotice::Unreadable;
    const Entry* last = nullptr;
    // An absent data file is handed over as an empty digest.
    const Agreement agreement = agreementOf(contents_, dataFile != nullptr ? digestOf(*dataFile) : std::string(), &last);
    if (last != nullptr) entry = last->n;
    if (agreement == Agreement::OneSaveAhead) {
        // Without settle the notice is the same but nothing is written, so a later check finds the
        // journal one save ahead again.
        if (settle) {
            AppendOptions options;
            // append adds to contents_.entries and may move them, so last is not to be read after
            // this call.
            if (!append(markLine(tail_, localTimeText(now), station, last->n), options, detail)) {
                return JournalNotice::Unreadable;
            }
        }
        return JournalNotice::SaveNotApplied;
    }
    if (agreement == Agreement::Disagrees) {
        detail = fillIn(tr("{0} is not the file that entry {1} of {2} left: another program wrote or removed it"),
                        {utf8::printable(dataPath_), std::to_string(last->n), utf8::printable(journalPath_)});
        return JournalNotice::FileChanged;
    }
    // Damage is reported only when the file neither disagrees nor lags behind; detail carries the
    // first damage alone.
    if (!contents_.damage.empty()) {
        detail = utf8::printable(journalPath_) + ": " + contents_.damage.front();
        return JournalNotice::Damaged;
    }
    return JournalNotice::None;
}

WriteOutcome JournalledFolder::write(const std::vector<std::uint8_t>* replaced, const std::vector<std::uint8_t>& bytes,
                                     std::vector<Change> changes, std::optional<std::int64_t> restoredTo,
                                     const std::string& station, std::time_t now, const WriteHooks& hooks,
                                     Json merge) {
    WriteOutcome outcome;
    // Takes errno as it stands at the call, so it has to run right after the failing step. It
    // returns a copy of outcome.
    auto failed = [&](WriteFailure failure, std::string detail) {
        outcome.failure = failure;
        outcome.systemError = errno;
        outcome.detail = std::move(detail);
        return outcome;
    };
    // 1. Only a regular backup is ever replaced.
    if (replaced != nullptr) {
        const files::FileKind kind = files::fileKindOf(backupPath_);
        if (kind != files::FileKind::Missing && kind != files::FileKind::Regular) {
            outcome.kind = kind;
            errno = 0;
            return failed(WriteFailure::BackupNotAFile,
                          fillIn(tr("cannot keep the old file as {0}: {1}"),
                                 {utf8::printable(backupPath_), files::fileKindProblem(kind)}));
        }
    }
    // 2. The journal first.
    std::string error;
    if (!refresh(error)) return failed(WriteFailure::JournalFailed, error);
    SaveEntry entry;
    entry.time = localTimeText(now);
    entry.station = station;
    entry.before = replaced;
    entry.after = &bytes;
    entry.changes = std::move(changes);
    entry.restoredTo = restoredTo;
    entry.merge = std::move(merge);
    // Copied before append moves tail_ on: with a tail at 7 the save is entry 8, and number keeps
    // 8 for a later mark.
    const Tail before = tail_;
    AppendOptions appendOptions;
    appendOptions.durable = hooks.durable;
    appendOptions.stepHook = hooks.journal;
    if (!append(saveLine(tail_, entry), appendOptions, error)) return failed(WriteFailure::JournalFailed, error);
    const std::int64_t number = before.n + 1;
    // What did not reach the data file is marked so, where the program
    // lives to say it.
    auto markNotApplied = [&] {
        const int reason = errno;
        std::string ignored;
        // The journal hook is left out, so a hook that stops steps cannot stop the mark. A failed
        // mark is not reported; check with settle can still write it at the next start.
        append(markLine(tail_, localTimeText(now), station, number), AppendOptions{hooks.durable, {}}, ignored);
        errno = reason;
    };
    auto options = [&](const std::function<bool(files::AtomicWriteStep, int)>& hook, bool regularOnly) {
        files::AtomicWriteOptions o;
        o.durable = hooks.durable;
        o.stepHook = hook;
        o.regularFileOnly = regularOnly;
        return o;
    };
    // 3. The backup, never through what holds its name.
    if (replaced != nullptr &&
        !files::writeFileAtomically(backupPath_, asView(*replaced), options(hooks.backup, true), error)) {
        // failed comes before the mark so that systemError holds the backup's error and not one
        // from the journal.
        WriteOutcome result = failed(WriteFailure::BackupFailed, error);
        markNotApplied();
        return result;
    }
    // 4. The data file: a link to it is followed (the file it points to is
    // written); anything else that is no regular file is never opened, so
    // that a FIFO put in its place meanwhile cannot make the save wait.
    const bool throughLink = files::fileKindOf(dataPath_) == files::FileKind::Link;
    if (!files::writeFileAtomically(dataPath_, asView(bytes), options(hooks.dataFile, !throughLink), error)) {
        WriteOutcome result = failed(WriteFailure::DataFileFailed, error);
        // A step after the rename failed (flushing the folder): the new
        // file is in place all the same.
        std::string ignored;
        std::vector<std::uint8_t> onDisk;
        DataFileReader file;
        std::size_t got = 0;
        // Compares sizes first, then every byte. On a match the outcome has written true along
        // with DataFileFailed, and no mark is made, since the entry does describe the file in
        // place.
        if (file.open(dataPath_) && file.sizeWhenOpened() == bytes.size()) {
            onDisk.resize(bytes.size());
            if (file.readUpTo(onDisk.data(), onDisk.size(), got) && got == bytes.size() && onDisk == bytes) {
                result.written = true;
            }
        }
        if (!result.written) markNotApplied();
        return result;
    }
    outcome.written = true;
    return outcome;
}

}  // namespace zk::journal
