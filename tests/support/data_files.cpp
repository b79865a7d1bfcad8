#include "support/data_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk::test {

#ifdef _WIN32
// Under %TEMP%, with Windows separators, so that the tests use the paths
// as the viewer's users type them.
std::string makeTempDir() {
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path dir = base / ("zerkam15-test-" + std::to_string(random() % 1000000000u));
        if (std::filesystem::create_directory(dir)) return dir.string() + "\\";
    }
    throw std::runtime_error("cannot make a temporary directory in " + base.string());
}
#else
std::string makeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base) ? base : "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "zerkam15-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return std::string(buffer.data()) + "/";
}
#endif

TempDir::TempDir() : path_(makeTempDir()) {}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::uint8_t> dataFileBytes(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(RecordSize * (teams.size() + 1));
    auto append = [&](const TeamRecord& r) {
        RecordBytes b = encodeRecord(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    };
    append(record0);
    for (const auto& t : teams) append(t);
    return bytes;
}

std::string writeDataFileBytes(const std::string& dir, const std::vector<std::uint8_t>& bytes) {
    std::string path = dir + "15korvex.dat";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string writeDataFile(const std::string& dir, const CompetitionRecord& record0,
                          const std::vector<TeamRecord>& teams) {
    return writeDataFileBytes(dir, dataFileBytes(record0, teams));
}

CompetitionRecord plainCompetitionRecord() {
    CompetitionRecord r = freshTeamRecord();
    for (int d = 1; d <= Days; ++d) {
        r.scores[d].timePoints = zk::test::points(66.0L);
        r.scores[d].tasksPoints = zk::test::points(34.0L);
    }
    return r;
}

TeamRecord namedTeam(std::string_view utf8Name) {
    TeamRecord r = freshTeamRecord();
    r.teamName = cp852::fromUtf8(utf8Name);
    return r;
}

std::unique_ptr<Competition> loadBytes(const std::vector<std::uint8_t>& bytes) {
    LoadResult load = loadCompetitionFromBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(load.loaded()) << "the bytes do not load: " << load.error().reason();
    return load ? load.takeCompetition() : std::make_unique<Competition>();
}

std::unique_ptr<Competition> loadRecords(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams) {
    return loadBytes(dataFileBytes(record0, teams));
}

}  // namespace zk::test
