#pragma once
// Data files for tests: records built in memory, written as "15korvex.dat"
// into a fresh temporary directory.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/loader.h"
#include "data/records.h"

namespace zk::test {

// A fresh directory under $TMPDIR (or /tmp), with its trailing separator, so
// that it can be used as the data directory as it stands.
std::string makeTempDir();

// A temporary directory removed with its contents when it goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // With the trailing separator.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The bytes of a data file: record 0, then the teams in the given order.
std::vector<std::uint8_t> dataFileBytes(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams);

// Writes dir + "15korvex.dat" (dir with its trailing separator) and returns
// that path.
std::string writeDataFile(const std::string& dir, const CompetitionRecord& record0,
                          const std::vector<TeamRecord>& teams);
// Writes raw bytes as dir + "15korvex.dat"; returns the path.
std::string writeDataFileBytes(const std::string& dir, const std::vector<std::uint8_t>& bytes);

// Record 0 with every day's maxima 66 (time) and 34 (tasks), no day names
// ("-"), no terrain and no Vétel rule.
CompetitionRecord plainCompetitionRecord();
// A fresh team record with the given name (UTF-8, converted to code page 852).
TeamRecord namedTeam(std::string_view utf8Name);

// The competition the loader makes of a data file's bytes; a failure of the
// test (and a fresh competition) when they do not load.
std::unique_ptr<Competition> loadBytes(const std::vector<std::uint8_t>& bytes);
// The same of a data file of these records.
std::unique_ptr<Competition> loadRecords(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams);

}  // namespace zk::test
