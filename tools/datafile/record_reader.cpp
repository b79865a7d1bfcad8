#include "record_reader.h"

#include <algorithm>
#include <cstring>

#include "data/records.h"
#include "file_io.h"
#include "files/file_error.h"
#include "text/messages.h"

namespace zk::datafile {
namespace {

// 128 records at a time: 64 kB, a good size for a read.
constexpr std::size_t kRecordsPerRead = 128;

}  // namespace

bool RecordReader::open(const std::string& path, std::string& error) {
    path_ = path;
    if (!openRegularFile(file_, path, error)) return false;
    size_ = file_.sizeWhenOpened();
    unread_ = wholeRecords() * RecordSize;
    buffer_.resize(RecordSize * kRecordsPerRead);
    at_ = filled_ = 0;
    error_.clear();
    return true;
}

std::uint64_t RecordReader::wholeRecords() const { return size_ / RecordSize; }

bool RecordReader::refill() {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(unread_, buffer_.size()));
    std::size_t got = 0;
    if (!file_.readUpTo(buffer_.data(), want, got)) {
        error_ = files::fileError(tr("cannot read {0}"), path_);
        return false;
    }
    if (got < want) {
        error_ = shortenedFileError(path_);
        return false;
    }
    unread_ -= got;
    at_ = 0;
    filled_ = got;
    return true;
}

bool RecordReader::next(std::uint8_t* record) {
    if (!error_.empty()) return false;
    if (at_ == filled_) {
        if (unread_ == 0 || !refill()) return false;
    }
    std::memcpy(record, buffer_.data() + at_, RecordSize);
    at_ += RecordSize;
    return true;
}

}  // namespace zk::datafile
