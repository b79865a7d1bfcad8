#pragma once
// Raw data files for the shell tests: records written byte by byte, so that
// the tests do not lean on the record code they exercise.

#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tui/cp852.h"

namespace zk::testing {

inline constexpr std::size_t kRecord = 511;

// A fresh directory under the system's temporary directory, removed by the
// destructor.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zk-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with its trailing separator, as the program expects it.
    std::string withSeparator() const { return path_.string() + "/"; }
    const std::filesystem::path& path() const { return path_; }

    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path path_;
};

// A record of zero bytes with the text at offset 0 (team name; title of
// record 0) given in UTF-8.
inline std::vector<std::uint8_t> rawRecord(const std::string& nameUtf8 = "") {
    std::vector<std::uint8_t> r(kRecord, 0);
    std::string name = cp852::fromUtf8(nameUtf8);
    r[0] = static_cast<std::uint8_t>(name.size());
    for (std::size_t i = 0; i < name.size() && i < 20; ++i) r[1 + i] = static_cast<std::uint8_t>(name[i]);
    return r;
}

// Record 0 followed by one record per team name.
inline std::vector<std::uint8_t> rawFile(const std::vector<std::string>& teamNames) {
    std::vector<std::uint8_t> bytes = rawRecord();
    for (const auto& name : teamNames) {
        auto r = rawRecord(name);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
}

}  // namespace zk::testing
