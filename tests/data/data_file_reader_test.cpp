// The data-file reader of this system: a regular file opens and reads to its
// end; what is missing or no regular file (a directory, a device) is refused,
// with errno telling which.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_file_reader.h"
#include "support/data_files.h"

namespace zk {
namespace {

TEST(DataFileReader, ReadsARegularFileToItsEndInPieces) {
    test::TempDir dir;
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    bytes[10] = '\n';  // binary: no line end is changed
    bytes[11] = '\r';
    bytes[12] = 0x1A;  // nor does Ctrl-Z end it
    const std::string path = test::writeDataFileBytes(dir.path(), bytes);

    DataFileReader reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<std::uint8_t> first(600), rest(600);
    std::size_t got = 0;
    ASSERT_TRUE(reader.readUpTo(first.data(), first.size(), got));
    EXPECT_EQ(got, 600u);
    ASSERT_TRUE(reader.readUpTo(rest.data(), rest.size(), got));
    EXPECT_EQ(got, 400u);
    first.insert(first.end(), rest.begin(), rest.begin() + 400);
    EXPECT_EQ(first, bytes);
    ASSERT_TRUE(reader.readUpTo(rest.data(), rest.size(), got));
    EXPECT_EQ(got, 0u);
}

// The length is the one the file had when it was opened: bytes written to it
// afterwards do not change it, so a reader that stops there ends.
TEST(DataFileReader, TellsTheSizeTheFileHadWhenOpened) {
    test::TempDir dir;
    const std::string path = test::writeDataFileBytes(dir.path(), std::vector<std::uint8_t>(1533, 0x41));
    DataFileReader reader;
    EXPECT_EQ(reader.sizeWhenOpened(), 0u);
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.sizeWhenOpened(), 1533u);
    std::filesystem::resize_file(path, 4000);
    EXPECT_EQ(reader.sizeWhenOpened(), 1533u);
    reader.close();
    EXPECT_EQ(reader.sizeWhenOpened(), 0u);
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.sizeWhenOpened(), 4000u);
}

TEST(DataFileReader, AMissingFileIsRefusedWithItsReason) {
    test::TempDir dir;
    DataFileReader reader;
    errno = 0;
    EXPECT_FALSE(reader.open(dir.path() + "15korvex.dat"));
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    EXPECT_FALSE(reader.open(dir.path() + "missing" + dir.path().back() + "15korvex.dat"));
    EXPECT_EQ(errno, ENOENT);
}

struct NoDataFile {
    std::string path;
    // False for a device that may be missing (no console attached): then
    // it is refused with the reason it could not be opened.
    bool alwaysOpens;
};

// Paths that open, but as no regular file, are refused with errno 0.
TEST(DataFileReader, WhatIsNoRegularFileIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.path() + "15korvex.dat");
    std::vector<NoDataFile> cases{{dir.path() + "15korvex.dat", true}, {dir.path(), true}};
#ifdef _WIN32
    for (const char* device : {"NUL", "nul", "\\\\.\\NUL"}) cases.push_back({device, true});
    for (const char* device : {"CON", "CONIN$"}) cases.push_back({device, false});
#else
    for (const char* device : {"/dev/null", "/dev/zero"}) cases.push_back({device, true});
#endif
    for (const NoDataFile& c : cases) {
        DataFileReader reader;
        errno = EINVAL;
        EXPECT_FALSE(reader.open(c.path)) << c.path;
        if (c.alwaysOpens) {
            EXPECT_EQ(errno, 0) << c.path;
        }
        std::size_t got = 1;
        unsigned char byte = 0;
        EXPECT_FALSE(reader.readUpTo(&byte, 1, got)) << c.path;
        EXPECT_EQ(got, 0u) << c.path;
    }
}

}  // namespace
}  // namespace zk
