#include "data/data_file_reader.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk {

DataFileReader::~DataFileReader() { close(); }

bool DataFileReader::open(const std::string& path) {
    close();
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : 0;
        ::close(fd);
        errno = error;
        return false;
    }
    handle_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool DataFileReader::readUpTo(unsigned char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (handle_ < 0) return false;
    while (got < size) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void DataFileReader::close() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
    handle_ = -1;
    size_ = 0;
}

}  // namespace zk
