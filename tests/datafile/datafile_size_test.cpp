// zerkam15-datafile on files far larger than the viewer reads: check reads
// record 0 and 30 teams and takes the rest from the length, dump streams and
// refuses more than a million team records before writing anything.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/real6_values.h"

namespace zk {
namespace {

class DatafileSize : public ::testing::Test {
protected:
    test::TempDir dir;
    const std::string tool = test::builtProgram("zerkam15-datafile");

    // A data file of record 0 and one team, then zeros (a hole, on a
    // file system that has them) up to size bytes.
    std::string grownFile(std::uintmax_t size) {
        const std::string file = test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {test::namedTeam("Alma")});
        std::filesystem::resize_file(file, size);
        return file;
    }
};

// The 4 GB case of a grown copy: 8,000,000 records exactly.
TEST_F(DatafileSize, CheckReadsWhatTheViewerReadsOfAHugeFile) {
    const test::ProgramRun run = test::runProgramCapturing(tool, {"check", grownFile(4088000000u)});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("file: 7999999 team records; the viewer reads the first 30 and ignores 7999969"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "");
}

struct DumpSize {
    std::uintmax_t records;  // with record 0
    const char* message;     // on standard error; nothing on standard output
};

TEST_F(DatafileSize, DumpRefusesMoreThanAMillionTeamsBeforeWritingAnything) {
    const DumpSize cases[] = {
        {1000002, "1000001 team records; dump takes at most 1000000"},
        {8000000, "7999999 team records; dump takes at most 1000000"},
    };
    for (const DumpSize& c : cases) {
        const test::ProgramRun run = test::runProgramCapturing(tool, {"dump", grownFile(c.records * RecordSize)});
        EXPECT_EQ(run.exitCode, 1) << c.records;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.records;
    }
}

// Streamed record by record, a file of many teams gives the JSON laid out
// as nlohmann lays out the whole value: every team, in file order, with
// texts that need escapes and points of every kind.
TEST_F(DatafileSize, DumpStreamsEveryTeamOfALongFileInTheLayoutOfTheWholeValue) {
    std::vector<TeamRecord> teams;
    for (int i = 0; i < 2000; ++i) {
        TeamRecord t = test::namedTeam("T" + std::to_string(i) + (i % 2 ? " \"Ék\" \\ ő" : ""));
        t.days[1 + i % 4].runSeconds = -i;
        t.scores[1 + i % 4].dayPoints = zk::test::points(i / 7.0L);
        t.totalPoints = zk::test::points(i * 1e30L);
        teams.push_back(t);
    }
    const std::string file = test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    const test::ProgramRun run = test::runProgramCapturing(tool, {"dump", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(json.dump(2) + "\n", run.out);
    ASSERT_EQ(json.at("teams").size(), 2000u);
    EXPECT_EQ(json.at("teams").at(0).at("teamName"), "T0");
    EXPECT_EQ(json.at("teams").at(1999).at("teamName"), "T1999 \"Ék\" \\ ő");
}

// The number of a Real6 in the JSON, by its definition: the decimal of the
// fewest significant digits (printf's %.*g) that strtod and the narrowing
// give back as the same Real6.
double fewestDigitsNumber(const Real6& v) {
    for (int digits = 1; digits <= 17; ++digits) {
        char text[400];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v.value()));
        const double d = std::strtod(text, nullptr);
        if (zk::test::points(d).bytes() == v.bytes()) return d;
    }
    return static_cast<double>(v.value());
}

// Points of every size, as random bytes give them (the slowest case, whose
// search dump shortens): each is that number, and build gives back the
// same bytes.
TEST_F(DatafileSize, DumpWritesEachPointsValueWithTheFewestDigitsThatGiveItBack) {
    std::mt19937_64 random(852);
    std::vector<TeamRecord> teams;
    for (int i = 0; i < 400; ++i) {
        TeamRecord t = test::namedTeam("T" + std::to_string(i));
        for (int d = 1; d <= Days; ++d) {
            std::uint8_t bytes[6];
            for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
            bytes[0] = static_cast<std::uint8_t>(1 + bytes[0] % 254);  // no zero, nothing clamped
            t.scores[d].dayPoints = Real6::fromBytes(bytes);
        }
        teams.push_back(t);
    }
    const std::string file = test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams);
    const test::ProgramRun run = test::runProgramCapturing(tool, {"dump", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(json.at("teams").size(), teams.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        for (int d = 1; d <= Days; ++d) {
            const Real6& v = teams[i].scores[d].dayPoints;
            const double dumped = json.at("teams").at(i).at("scores").at(d - 1).at("dayPoints").get<double>();
            EXPECT_EQ(dumped, fewestDigitsNumber(v)) << "team " << i + 1 << " day " << d;
        }
    }

    std::ofstream(dir.path() + "random.json", std::ios::binary) << run.out;
    ASSERT_EQ(test::runProgramCapturing(tool, {"build", dir.path() + "random.json", dir.path() + "rebuilt.dat"}).exitCode, 0);
    EXPECT_EQ(test::fileContents(dir.path() + "rebuilt.dat"), test::fileContents(file));
}

}  // namespace
}  // namespace zk
