#include "entry/data_store.h"

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "data/data_file_reader.h"
#include "data/loader.h"
#include "entry/derived_fields.h"
#include "entry/leftover_files.h"
#include "files/file_error.h"
#include "text/printable.h"

namespace zk::entry {
namespace {

// No data file is this large (31 records are some 16 kB); a larger file is
// not read into memory.
constexpr std::uint64_t kLargestFile = std::uint64_t{64} << 20;

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& detail) {
    bytes.clear();
    DataFileReader file;
    if (!file.open(path)) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        detail = errno == 0 ? utf8::printable(path) + ": not a regular file"
                            : files::systemError("cannot open", path);
        return ReadOutcome::Failed;
    }
    const std::uint64_t size = file.sizeWhenOpened();
    if (size > kLargestFile) {
        detail = utf8::printable(path) + ": " + std::to_string(size) + " bytes, too large for a data file";
        return ReadOutcome::Failed;
    }
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    if (!file.readUpTo(bytes.data(), bytes.size(), got)) {
        detail = files::systemError("cannot read", path);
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

}  // namespace

DataStore::DataStore(std::string dataDirectory)
    : directory_(std::move(dataDirectory)),
      dataPath_(directory_ + std::string(DataFileName)),
      backupPath_(directory_ + BackupFileName),
      lockPath_(directory_ + LockFileName) {}

OpenResult DataStore::open() {
    if (!lockTried_) {
        lockTried_ = true;
        std::string reason;
        lockOutcome_ = lock_.acquire(lockPath_, reason);
        if (lockOutcome_ != LockOutcome::Held) readOnlyReason_ = reason;
    }
    if (lock_.held()) {
        removeLeftoverTemporaries(directory_, DataFileName);
        removeLeftoverTemporaries(directory_, BackupFileName);
    }
    return reload();
}

OpenResult DataStore::reload() {
    openedWell_ = false;
    document_ = DataDocument::fresh();
    std::vector<std::uint8_t> bytes;
    OpenResult result;
    switch (readWholeFile(dataPath_, bytes, result.detail)) {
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
    result.outcome = OpenOutcome::Opened;
    return result;
}

DataStore::OnDisk DataStore::compareWithDisk(std::string& detail) const {
    std::vector<std::uint8_t> onDisk;
    switch (readWholeFile(dataPath_, onDisk, detail)) {
        case ReadOutcome::Missing:
            if (!document_.readFromFile()) return OnDisk::Same;
            detail = utf8::printable(dataPath_) + " was removed by another program since it was read";
            return OnDisk::Changed;
        case ReadOutcome::Failed:
            return OnDisk::Unreadable;
        case ReadOutcome::Read:
            break;
    }
    if (!document_.readFromFile()) {
        detail = utf8::printable(dataPath_) + " was made by another program since the new competition was started";
        return OnDisk::Changed;
    }
    if (onDisk != document_.bytesAsRead()) {
        detail = utf8::printable(dataPath_) + " was saved by another program since it was read";
        return OnDisk::Changed;
    }
    return OnDisk::Same;
}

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
    const std::vector<std::uint8_t> bytes = document_.bytes();

    switch (compareWithDisk(result.detail)) {
        case OnDisk::Same:
            break;
        case OnDisk::Changed:
            result.failure = SaveFailure::ChangedOnDisk;
            return result;
        case OnDisk::Unreadable:
            result.failure = SaveFailure::WriteFailed;
            result.systemError = errno;
            return result;
    }
    if (document_.readFromFile() && bytes == document_.bytesAsRead()) return result;

    auto writeOptions = [&](SavedFile file) {
        files::AtomicWriteOptions o;
        o.durable = options.flushToDisk;
        if (options.stepHook) {
            o.stepHook = [&options, file](files::AtomicWriteStep step, int fd) { return options.stepHook(file, step, fd); };
        }
        return o;
    };
    auto failed = [&](std::string error) {
        result.failure = SaveFailure::WriteFailed;
        result.systemError = errno;
        result.detail = std::move(error);
        return result;
    };
    auto asView = [](const std::vector<std::uint8_t>& b) {
        return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
    };

    std::string error;
    // The version being replaced, as read and found unchanged on the disk.
    if (document_.readFromFile() &&
        !files::writeFileAtomically(backupPath_, asView(document_.bytesAsRead()), writeOptions(SavedFile::Backup), error)) {
        return failed(std::move(error));
    }
    if (!files::writeFileAtomically(dataPath_, asView(bytes), writeOptions(SavedFile::DataFile), error)) {
        SaveResult failure = failed(std::move(error));
        // A step after the rename failed (flushing the folder): the new
        // file is in place all the same, and is what the document stands on.
        std::string ignored;
        std::vector<std::uint8_t> onDisk;
        if (readWholeFile(dataPath_, onDisk, ignored) == ReadOutcome::Read && onDisk == bytes) {
            document_.savedAs(bytes);
            failure.written = true;
        }
        return failure;
    }
    document_.savedAs(bytes);
    result.written = true;
    return result;
}

}  // namespace zk::entry
