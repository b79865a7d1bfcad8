#pragma once
// Reading a data file record by record, as far as it reached when it was
// opened: bytes that another program appends meanwhile, or that a kernel
// file of length 0 would give without end, are never read. Only a regular
// file opens, as for the viewer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/data_file_reader.h"

namespace zk::datafile {

class RecordReader {
public:
    // False with a message in error when the file cannot be opened or is no
    // regular file.
    bool open(const std::string& path, std::string& error);

    // The file's length when it was opened, and its whole records.
    std::uint64_t size() const { return size_; }
    std::uint64_t wholeRecords() const;

    // The next whole record into record (RecordSize bytes). False after the
    // last whole record, and on a failure, which error() then tells (also a
    // file that became shorter than it was when opened).
    bool next(std::uint8_t* record);
    const std::string& error() const { return error_; }

private:
    bool refill();

    DataFileReader file_;
    std::string path_;
    std::uint64_t size_ = 0;
    std::uint64_t unread_ = 0;  // bytes of whole records not yet in the buffer
    std::vector<std::uint8_t> buffer_;
    std::size_t at_ = 0;
    std::size_t filled_ = 0;
    std::string error_;
};

}  // namespace zk::datafile
