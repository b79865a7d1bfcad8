#pragma once
// Raw data files for the shell tests: records written byte by byte, so that
// the tests do not lean on the record code they exercise.

#include <cstdint>
#include <string>
#include <vector>

#include "text/cp852.h"

namespace zk::test {

inline constexpr std::size_t kRecord = 511;

// A record of zero bytes with the text at offset 0 (team name; title of
// record 0) given in UTF-8.
inline std::vector<std::uint8_t> rawRecord(const std::string& nameUtf8 = "") {
    std::vector<std::uint8_t> r(kRecord, 0);
    const std::string name = cp852::fromUtf8(nameUtf8).bytes();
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

}  // namespace zk::test
