#include "entry/data_store.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "data/data_file_reader.h"
#include "data/loader.h"
#include "entry/derived_fields.h"
#include "data/record_fields.h"
#include "journal/journal_fields.h"
#include "text/cp852.h"
#include "entry/leftover_files.h"
#include "files/file_error.h"
#include "files/atomic_file.h"
#include "journal/journal.h"
#include "text/printable.h"

namespace zk::entry {
namespace {

// No data file is this large (31 records are some 16 kB); a larger file is
// not read into memory.
constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& detail,
                          std::string* reason = nullptr) {
    bytes.clear();
    DataFileReader file;
    errno = 0;
    if (!file.open(path)) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        const int error = errno;
        // What the name is says more than the system's text (a folder is
        // "Permission denied" to Windows).
        files::FileKind kind = files::fileKindOf(path);
        if (kind == files::FileKind::Link) kind = files::FileKind::Other;  // it points to no file
        std::string why;
        if (error == 0 || (kind != files::FileKind::Regular && kind != files::FileKind::Other &&
                           kind != files::FileKind::Unknown)) {
            why = files::fileKindProblem(kind);
        } else {
            why = std::strerror(error);
        }
        detail = utf8::printable(path) + ": " + why;
        if (reason != nullptr) *reason = why;
        errno = error;
        return ReadOutcome::Failed;
    }
    const std::uint64_t size = file.sizeWhenOpened();
    if (size > kLargestFile) {
        detail = utf8::printable(path) + ": " + std::to_string(size) + " bytes, too large for a data file";
        if (reason != nullptr) *reason = std::to_string(size) + " bytes, too large for a data file";
        errno = EFBIG;
        return ReadOutcome::Failed;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    if (!file.readUpTo(bytes.data(), bytes.size(), got)) {
        const int error = errno;
        detail = files::systemError("cannot read", path);
        if (reason != nullptr) *reason = std::strerror(error);
        errno = error;
        return ReadOutcome::Failed;
    }
    bytes.resize(got);
    return ReadOutcome::Read;
}

std::string refusalText(const std::string& path, std::size_t size) {
    const std::string file = utf8::printable(path) + ": ";
    if (size == 0) return file + "the file is empty";
    if (size < RecordSize) return file + std::to_string(size) + " bytes, not even record 0 whole";
    return file + std::to_string(size) + " bytes, an incomplete record after record " +
           std::to_string(size / RecordSize - 1) + " (not a whole number of 511-byte records)";
}

// What stands under the data file's name as a save finds it.
enum class Standing { None, DataFile, NotDataFile, NotAFile, Unreadable };

struct OnDisk {
    Standing standing = Standing::None;
    files::FileKind kind = files::FileKind::Missing;
    std::vector<std::uint8_t> bytes;
    std::string detail;
    int systemError = 0;
};

// known: bytes already known to be a data file (the ones the document was
// read from), which need not be loaded again to be told one.
OnDisk lookAtDisk(const std::string& path, const std::vector<std::uint8_t>* known = nullptr) {
    OnDisk disk;
    disk.kind = files::fileKindOf(path);
    if (disk.kind == files::FileKind::Missing) return disk;
    // A link is what it points to; one that points nowhere (or to no
    // file) is no data file and is never written through.
    switch (readWholeFile(path, disk.bytes, disk.detail)) {
        case ReadOutcome::Missing:
            disk.standing = Standing::NotAFile;
            disk.detail = utf8::printable(path) + ": " + files::fileKindProblem(disk.kind);
            return disk;
        case ReadOutcome::Failed:
            disk.systemError = errno;
            if (disk.kind == files::FileKind::Regular || disk.systemError != 0) {
                disk.standing = Standing::Unreadable;
            } else {
                disk.standing = Standing::NotAFile;
                if (disk.kind == files::FileKind::Link) disk.kind = files::FileKind::Other;
                disk.detail = utf8::printable(path) + ": " + files::fileKindProblem(disk.kind);
            }
            return disk;
        case ReadOutcome::Read:
            break;
    }
    disk.kind = files::FileKind::Regular;
    const bool dataFile = (known != nullptr && disk.bytes == *known) ||
                          loadCompetitionFromBytes(disk.bytes.data(), disk.bytes.size()).loaded();
    disk.standing = dataFile ? Standing::DataFile : Standing::NotDataFile;
    return disk;
}

MergeInput mergeInput(const DataDocument& mine, const DataDocument& theirs) {
    MergeInput input;
    input.baseRecord0 = mine.record0AsRead();
    input.baseTeams = mine.teamsAsRead();
    input.mineRecord0 = mine.record0();
    const std::vector<std::size_t> origins = mine.origins();
    for (int t = 1; t <= mine.teamCount(); ++t) {
        input.mineTeams.push_back({mine.team(t), origins[static_cast<std::size_t>(t - 1)]});
    }
    input.theirsRecord0 = theirs.record0();
    for (int t = 1; t <= theirs.teamCount(); ++t) input.theirsTeams.push_back(theirs.team(t));
    return input;
}

template <std::size_t N>
std::string textOf(const CountedString<N>& text) {
    return cp852::toUtf8(Cp852View::fromBytes(text.view()));
}

// The field of fields[index] as the journal names it, with its value in
// source: base with that one field as source has it, told apart from base.
journal::FieldValue fieldOf(const TeamRecord& base, const TeamRecord& source, std::size_t index, bool record0) {
    const RecordField& field = RecordFields[index];
    RecordBytes bytes = encodeRecord(base);
    const RecordBytes from = encodeRecord(source);
    std::memcpy(bytes.data() + field.at, from.data() + field.at, field.width);
    const TeamRecord with = decodeRecord(bytes);
    const auto before = record0 ? journal::competitionFieldValues(base) : journal::teamFieldValues(base);
    const auto after = record0 ? journal::competitionFieldValues(with) : journal::teamFieldValues(with);
    for (std::size_t k = 0; k < before.size() && k < after.size(); ++k) {
        if (before[k].value != after[k].value) return after[k];
    }
    journal::FieldValue value;
    value.day = field.part == FieldPart::Days || field.part == FieldPart::Scores ? field.index : 0;
    value.name = std::string(field.name);
    value.value = nullptr;
    return value;
}

// The newest save since the file was read that changed this field (or
// this team) on another station: who and when.
void whoChanged(const std::vector<const journal::Entry*>& saves, const std::string& team, int day,
                const std::string& field, std::string& station, std::string& time) {
    for (std::size_t k = saves.size(); k-- > 0;) {
        for (const journal::Change& c : saves[k]->changes) {
            if (c.teamName != team) continue;
            if (!field.empty() && (c.field != field || c.day != day)) continue;
            station = saves[k]->station;
            time = saves[k]->time;
            return;
        }
    }
}

std::vector<const journal::Entry*> savesSince(const std::vector<std::uint8_t>& read, journal::JournalledFolder& folder) {
    std::string error;
    folder.refresh(error);
    return journal::savesSince(folder.contents(), journal::digestOf(read));
}

std::vector<const journal::Entry*> savesSinceRead(const DataDocument& document, journal::JournalledFolder& folder) {
    if (!document.readFromFile()) return {};
    return savesSince(document.bytesAsRead(), folder);
}

bool journalledSince(const std::vector<std::uint8_t>& read, const std::vector<std::uint8_t>& now,
                     journal::JournalledFolder& folder) {
    std::string error;
    if (!folder.refresh(error)) return false;
    const journal::JournalContents& contents = folder.contents();
    if (journal::agreementOf(contents, journal::digestOf(now)) != journal::Agreement::Agrees) return false;
    const std::string digest = journal::digestOf(read);
    return std::any_of(contents.entries.begin(), contents.entries.end(),
                       [&](const journal::Entry& e) { return !e.isMark() && (e.after == digest || e.before == digest); });
}

MergeQuestions describeMerge(const MergeResult& merge, const DataDocument& document, journal::JournalledFolder& folder) {
    const std::vector<const journal::Entry*> saves = savesSinceRead(document, folder);
    MergeQuestions shown;
    shown.tooManyTeams = merge.tooManyTeams;
    for (const FieldConflict& c : merge.conflicts) {
        ConflictShown field;
        const journal::FieldValue mine = fieldOf(c.base, c.mine, c.field, c.team == 0);
        const journal::FieldValue theirs = fieldOf(c.base, c.theirs, c.field, c.team == 0);
        field.team = textOf(c.theirs.teamName);
        field.day = mine.day;
        field.field = mine.name;
        field.mine = mine.value;
        field.theirs = theirs.value;
        field.key = c.key;
        whoChanged(saves, field.team, field.day, field.field, field.station, field.time);
        if (field.station.empty()) whoChanged(saves, textOf(c.base.teamName), field.day, field.field, field.station, field.time);
        shown.fields.push_back(std::move(field));
    }
    for (const TeamQuestion& q : merge.questions) {
        TeamQuestionShown team;
        team.kind = q.kind;
        team.team = textOf(q.base.teamName);
        team.key = q.key;
        whoChanged(saves, team.team, 0, "", team.station, team.time);
        shown.teams.push_back(std::move(team));
    }
    return shown;
}

journal::Json mergeJournalNote(const MergeResult& merge, const DataDocument& document, journal::JournalledFolder& folder) {
    const std::vector<const journal::Entry*> saves = savesSinceRead(document, folder);
    journal::Json note = journal::Json::object();
    std::int64_t onto = 0;
    if (document.readFromFile()) {
        const std::string digest = journal::digestOf(document.bytesAsRead());
        for (const journal::Entry& e : folder.contents().entries) {
            if (!e.isMark() && e.after == digest) onto = e.n;
        }
    }
    note["onto"] = onto != 0 ? journal::Json(onto) : journal::Json(nullptr);
    journal::Json stations = journal::Json::array();
    for (const journal::Entry* e : saves) {
        if (std::find(stations.begin(), stations.end(), journal::Json(e->station)) == stations.end()) {
            stations.push_back(e->station);
        }
    }
    note["stations"] = std::move(stations);
    journal::Json choices = journal::Json::array();
    for (const FieldConflict& c : merge.chosen) {
        const journal::FieldValue mine = fieldOf(c.base, c.mine, c.field, c.team == 0);
        const journal::FieldValue theirs = fieldOf(c.base, c.theirs, c.field, c.team == 0);
        journal::Json choice;
        choice["team"] = textOf(c.theirs.teamName);
        choice["day"] = mine.day;
        choice["field"] = mine.name;
        choice["mine"] = mine.value;
        choice["theirs"] = theirs.value;
        choice["kept"] = c.keptMine ? "mine" : "theirs";
        choices.push_back(std::move(choice));
    }
    for (const TeamQuestion& q : merge.answered) {
        journal::Json choice;
        choice["team"] = textOf(q.base.teamName);
        choice["question"] = q.kind == TeamQuestion::Kind::RemovedThereEditedHere ? "removedThere" : "removedHere";
        choice["kept"] = q.kept;
        choices.push_back(std::move(choice));
    }
    note["choices"] = std::move(choices);
    return note;
}

}  // namespace

DataStore::DataStore(std::string dataDirectory)
    : directory_(std::move(dataDirectory)),
      dataPath_(directory_ + std::string(DataFileName)),
      backupPath_(directory_ + BackupFileName),
      lockPath_(directory_ + LockFileName),
      folder_(directory_),
      station_(journal::stationName()) {}

OpenResult DataStore::open() {
    if (!lockTried_) {
        lockTried_ = true;
        // The folder must take the lock, or nothing is ever written: a
        // read-only folder, a share that does not carry locks.
        std::string reason;
        lockOutcome_ = probeFolderLock(lockPath_, reason);
        readOnly_ = lockOutcome_ != LockOutcome::Held;
        if (readOnly_) readOnlyReason_ = reason;
    }
    // Under the lock, for the moment of reading: no other program's save is
    // under way, so its temporary files are leftovers of a crashed one and
    // a journal one save ahead is not one being written.
    FolderLock lock;
    bool locked = false;
    if (!readOnly_) {
        std::string reason;
        // A save lasts milliseconds: a lock held longer is not waited for here.
        locked = lock.acquire(lockPath_, reason, std::min(lockWait_, std::chrono::milliseconds(1000))) ==
                 LockOutcome::Held;
    }
    if (locked) {
        removeLeftoverTemporaries(directory_, DataFileName);
        removeLeftoverTemporaries(directory_, BackupFileName);
    }
    OpenResult result = reload();
    journalNotice_ = JournalNotice::None;
    journalNoticeEntry_ = 0;
    journalNoticeDetail_.clear();
    if (result.ok()) {
        // Only a program holding the lock settles the journal; one without
        // it only tells.
        journalNotice_ = folder_.check(document_.readFromFile() ? &document_.bytesAsRead() : nullptr, locked,
                                       station_, std::time(nullptr), journalNoticeEntry_, journalNoticeDetail_);
    }
    return result;
}

OpenResult DataStore::reload() {
    openedWell_ = false;
    document_ = DataDocument::fresh();
    countedFrom_.reset();
    std::vector<std::uint8_t> bytes;
    OpenResult result;
    switch (readWholeFile(dataPath_, bytes, result.detail, &result.reason)) {
        case ReadOutcome::Missing:
            openedWell_ = true;
            result.outcome = OpenOutcome::NoDataFile;
            return result;
        case ReadOutcome::Failed:
            result.outcome = OpenOutcome::CannotRead;
            return result;
        case ReadOutcome::Read:
            break;
    }
    std::optional<DataDocument> document = DataDocument::fromBytes(bytes.data(), bytes.size());
    if (!document) {
        result.outcome = OpenOutcome::Refused;
        result.detail = refusalText(dataPath_, bytes.size());
        return result;
    }
    document_ = std::move(*document);
    openedWell_ = true;
    countedFrom_ = document_.bytesAsRead();
    result.outcome = OpenOutcome::Opened;
    return result;
}

std::optional<DataDocument> DataStore::savedByOthers() {
    if (!openedWell_ || !document_.readFromFile()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::string detail;
    if (readWholeFile(dataPath_, bytes, detail) != ReadOutcome::Read || bytes == document_.bytesAsRead()) {
        return std::nullopt;
    }
    if (!journalledSince(document_.bytesAsRead(), bytes, folder_)) return std::nullopt;
    return DataDocument::fromBytes(bytes.data(), bytes.size());
}

bool DataStore::othersSavedSinceLook() {
    if (!openedWell_ || !document_.readFromFile()) return false;
    std::vector<std::uint8_t> bytes;
    std::string detail;
    if (readWholeFile(dataPath_, bytes, detail) != ReadOutcome::Read || bytes == lastLooked_) return false;
    lastLooked_ = bytes;
    return bytes != document_.bytesAsRead() && journalledSince(document_.bytesAsRead(), bytes, folder_);
}

bool DataStore::refresh() {
    if (document_.changed()) return false;
    std::optional<DataDocument> now = savedByOthers();
    if (!now) return false;
    document_ = std::move(*now);
    return true;
}

int DataStore::teamInSaved(const DataDocument& saved, int team) const {
    const std::vector<std::size_t> origins = document_.origins();
    if (team < 1 || team > static_cast<int>(origins.size()) || origins[static_cast<std::size_t>(team - 1)] == 0) return 0;
    const std::vector<std::size_t> pairs = pairTeams(document_.teamsAsRead(), saved.teamsAsRead());
    const std::size_t origin = origins[static_cast<std::size_t>(team - 1)];
    return origin <= pairs.size() ? static_cast<int>(pairs[origin - 1]) : 0;
}

int DataStore::otherStationsSinceRead() {
    if (!countedFrom_) return 0;
    const std::vector<const journal::Entry*> saves = savesSince(*countedFrom_, folder_);
    std::vector<std::string> stations;
    for (const journal::Entry* e : saves) {
        if (e->station != station_ && std::find(stations.begin(), stations.end(), e->station) == stations.end()) {
            stations.push_back(e->station);
        }
    }
    return static_cast<int>(stations.size());
}

bool DataStore::dataFileToReload() const { return lookAtDisk(dataPath_).standing == Standing::DataFile; }

SaveResult DataStore::save(const SaveOptions& options) {
    SaveResult result;
    if (readOnly()) {
        result.failure = SaveFailure::ReadOnly;
        result.detail = readOnlyReason_;
        return result;
    }
    if (!openedWell_) {
        result.failure = SaveFailure::NotOpen;
        result.detail = utf8::printable(dataPath_) + " was not read whole and is never written";
        return result;
    }
    storeDerivedFields(document_);
    std::vector<std::uint8_t> bytes = document_.bytes();
    // The document written: this one, or the merge of its edits onto the
    // file another program saved since it was read.
    std::optional<DataDocument> merged;
    journal::Json mergeNote = nullptr;

    auto refused = [&](SaveFailure failure, std::string detail) {
        result.failure = failure;
        result.detail = std::move(detail);
        return result;
    };
    const std::string file = utf8::printable(dataPath_);
    // A folder removed (a USB stick pulled out, a network folder gone)
    // takes every file with it: said as that, not as the file removed.
#ifdef _WIN32
    const std::size_t separator = dataPath_.find_last_of("/\\");
#else
    const std::size_t separator = dataPath_.rfind('/');
#endif
    // With its separator, so that a link to a folder is the folder.
    const std::string folder = separator == std::string::npos ? std::string() : dataPath_.substr(0, separator + 1);
    if (!folder.empty() && files::fileKindOf(folder) == files::FileKind::Missing) {
        result.systemError = ENOENT;
        return refused(SaveFailure::WriteFailed, utf8::printable(folder) + ": the folder of the data file is not there");
    }
    // The folder's lock for this save alone: another program saving waits
    // for it, one only reading or typing does not.
    FolderLock lock;
    std::string lockReason;
    switch (lock.acquire(lockPath_, lockReason, options.lockWait.value_or(lockWait_))) {
        case LockOutcome::Held: break;
        case LockOutcome::HeldByOther:
            result.failure = SaveFailure::LockBusy;
            result.detail = lockReason;
            return result;
        case LockOutcome::NotCarried:
            readOnly_ = true;
            lockOutcome_ = LockOutcome::NotCarried;
            readOnlyReason_ = lockReason;
            result.failure = SaveFailure::ReadOnly;
            result.detail = lockReason;
            return result;
        case LockOutcome::Failed:
            result.systemError = errno;
            result.failure = SaveFailure::WriteFailed;
            result.detail = lockReason;
            return result;
    }
    if (options.whileLocked) options.whileLocked();
    OnDisk disk = lookAtDisk(dataPath_, document_.readFromFile() ? &document_.bytesAsRead() : nullptr);
    switch (disk.standing) {
        case Standing::Unreadable:
            result.systemError = disk.systemError;
            return refused(SaveFailure::WriteFailed, disk.detail);
        case Standing::NotAFile:
            result.kind = disk.kind;
            return refused(SaveFailure::DataFileReplaced,
                           disk.detail + "; it took the data file's place since it was read, and is never written over");
        case Standing::NotDataFile:
            if (options.overwrite) break;
            result.kind = files::FileKind::Regular;
            return refused(SaveFailure::DataFileReplaced,
                           file + " is no data file now (" + refusalText(dataPath_, disk.bytes.size()) +
                               "): another program wrote it since it was read");
        case Standing::None:
            if (options.overwrite || !document_.readFromFile()) break;
            return refused(SaveFailure::DataFileGone, file + " was removed by another program since it was read");
        case Standing::DataFile:
            if (options.overwrite) break;
            if (!document_.readFromFile()) {
                return refused(SaveFailure::ChangedOnDisk,
                               file + " was made by another program since the new competition was started");
            }
            if (disk.bytes != document_.bytesAsRead()) {
                std::optional<DataDocument> theirs = DataDocument::fromBytes(disk.bytes.data(), disk.bytes.size());
                // Merged with only when the journal knows both files: the
                // one read left by a save, the one now by a later save. A
                // file written past the journal (a copy, another tool) is
                // no other judge's edits of the same competition.
                if (!theirs || !journalledSince(document_.bytesAsRead(), disk.bytes, folder_)) {
                    return refused(SaveFailure::ChangedOnDisk, file + " was saved by another program since it was read");
                }
                MergeResult merge = mergeRecords(mergeInput(document_, *theirs), options.choices);
                if (!merge.decided()) {
                    result.failure = SaveFailure::NeedsChoice;
                    result.detail = file + " was saved by another program since it was read, changing what this one changed";
                    result.merge = describeMerge(merge, document_, folder_);
                    return result;
                }
                std::vector<DataDocument::Arranged> teams;
                for (const MergedTeam& team : merge.teams) teams.push_back({team.record, team.theirs});
                theirs->arrange(merge.record0, teams);
                storeDerivedFields(*theirs);
                bytes = theirs->bytes();
                mergeNote = mergeJournalNote(merge, document_, folder_);
                merged = std::move(theirs);
            }
            break;
    }
    DataDocument& saving = merged ? *merged : document_;
    const bool present = disk.standing != Standing::None;
    // A merge that leaves the file as it is still journals the choices made.
    const bool choicesToJournal = mergeNote.is_object() && !mergeNote["choices"].empty();
    if (present && bytes == disk.bytes && !choicesToJournal) {
        if (merged) document_ = std::move(*merged);
        document_.savedAs(bytes);
        countedFrom_ = bytes;
        return result;
    }

    // What changed, team by team: the document knows which record each
    // team was read from, while the file on the disk is the one it read
    // (or the one it was merged onto).
    const bool asRead = saving.readFromFile() && present && disk.bytes == saving.bytesAsRead();
    const std::vector<std::size_t> origins = saving.origins();
    std::vector<journal::Change> changes =
        journal::changesBetween(present ? disk.bytes : std::vector<std::uint8_t>(), bytes, asRead ? &origins : nullptr);

    journal::WriteHooks hooks;
    hooks.durable = options.flushToDisk;
    hooks.journal = options.journalHook;
    if (options.stepHook) {
        hooks.backup = [&options](files::AtomicWriteStep step, int fd) { return options.stepHook(SavedFile::Backup, step, fd); };
        hooks.dataFile = [&options](files::AtomicWriteStep step, int fd) {
            return options.stepHook(SavedFile::DataFile, step, fd);
        };
    }
    const journal::WriteOutcome outcome =
        folder_.write(present ? &disk.bytes : nullptr, bytes, std::move(changes), std::nullopt, station_,
                      options.time.value_or(std::time(nullptr)), hooks, std::move(mergeNote));
    result.systemError = outcome.systemError;
    result.detail = outcome.detail;
    result.written = outcome.written;
    result.kind = outcome.kind;
    switch (outcome.failure) {
        case journal::WriteFailure::None: break;
        case journal::WriteFailure::BackupNotAFile: result.failure = SaveFailure::BackupNotAFile; break;
        case journal::WriteFailure::JournalFailed: result.failure = SaveFailure::JournalFailed; break;
        case journal::WriteFailure::BackupFailed:
        case journal::WriteFailure::DataFileFailed: result.failure = SaveFailure::WriteFailed; break;
    }
    if (outcome.written) {
        if (merged) document_ = std::move(*merged);
        document_.savedAs(bytes);
        countedFrom_ = bytes;
    }
    return result;
}

}  // namespace zk::entry
