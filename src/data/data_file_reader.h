#pragma once
// Reading a data file the way the viewer and its tools do: read-only and
// binary, and only a regular file (a directory, a FIFO, a device or a socket
// in its place is refused before any byte is read, so that none can hold the
// reader). The part that differs between POSIX and Windows.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zk {

class DataFileReader {
public:
    DataFileReader() = default;
    ~DataFileReader();
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    // Opens path as it stands. False when it cannot be opened or is no
    // regular file; errno then tells the reason, or is 0 for a file that
    // opened but is no regular file.
    bool open(const std::string& path);
    // Up to size bytes; fewer only at the end of the file. False on a read
    // failure.
    bool readUpTo(unsigned char* buffer, std::size_t size, std::size_t& got);
    // The file's length in bytes when it was opened. A file that another
    // program keeps writing, or one of the kernel's files that tell a length
    // of 0 and give bytes without end, is read only up to it by a reader
    // that asks.
    std::uint64_t sizeWhenOpened() const { return size_; }
    void close();

private:
    std::intptr_t handle_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace zk
