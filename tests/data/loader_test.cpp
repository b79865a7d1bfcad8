// Loading the data file: record 0, the teams in name order, the values taken
// from record 0, and the failures.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "data/loader.h"
#include "support/data_files.h"
#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::dataFileBytes;
using test::namedTeam;
using test::plainCompetitionRecord;

using test::loadBytes;
using test::loadRecords;

std::vector<std::string> namesOf(const Competition& c) {
    std::vector<std::string> names;
    for (int i = 1; i <= c.teamCount; ++i) names.push_back(cp852::toUtf8(c.teams[i].teamName.text()));
    return names;
}

TEST(Loading, RecordZeroOnlyGivesNoTeams) {
    auto c = loadRecords(plainCompetitionRecord(), {});
    EXPECT_EQ(c->teamCount, 0);
    EXPECT_EQ(c->frameGameMax.value(), 100.0L);
    // The slots hold fresh records.
    EXPECT_EQ(encodeRecord(c->teams[1]), encodeRecord(freshTeamRecord()));
    EXPECT_EQ(encodeRecord(c->teams[30]), encodeRecord(freshTeamRecord()));
}

TEST(Loading, SortsTeamsByName) {
    std::vector<TeamRecord> teams;
    for (const char* n : {"Zebra", "Ökör", "Vadász", "Pók", "Óra", "Yeti", "Olló", "Xénia", "Alma", "Ász"}) {
        teams.push_back(namedTeam(n));
    }
    auto c = loadRecords(plainCompetitionRecord(), teams);
    EXPECT_EQ(namesOf(*c), (std::vector<std::string>{"Alma", "Ász", "Olló", "Óra", "Ökör", "Pók", "Xénia", "Yeti",
                                                     "Vadász", "Zebra"}));
}

TEST(Loading, EqualNamesEndUpInReverseFileOrder) {
    auto team = [](const char* name, const char* captain) {
        TeamRecord r = namedTeam(name);
        r.persons[1] = captain;
        return r;
    };
    auto c = loadRecords(plainCompetitionRecord(), {team("ALFA", "first"), team("Farkas", "f1"), team("alfa", "second"),
                                             team("Béka", "b"), team("Farkasok", "f2"), team("Alfa", "third")});
    std::vector<std::string> order;
    for (int i = 1; i <= c->teamCount; ++i) order.push_back(c->teams[i].persons[1].str());
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first", "b", "f2", "f1"}));
}

TEST(Loading, GivesEachTeamItsRecordInTheFile) {
    // File order Zebra, Alma, Pók, alma; names equal but for case end up in
    // reverse file order, so alma (record 4) comes before Alma (record 2).
    auto c = loadRecords(plainCompetitionRecord(),
                         {namedTeam("Zebra"), namedTeam("Alma"), namedTeam("Pók"), namedTeam("alma")});
    ASSERT_EQ(c->teamCount, 4);
    EXPECT_EQ(namesOf(*c), (std::vector<std::string>{"alma", "Alma", "Pók", "Zebra"}));
    EXPECT_EQ(c->fileRecord[1], 4);
    EXPECT_EQ(c->fileRecord[2], 2);
    EXPECT_EQ(c->fileRecord[3], 3);
    EXPECT_EQ(c->fileRecord[4], 1);
    EXPECT_EQ(c->fileRecord[5], 0);
}

TEST(Loading, RecordsInMemoryGiveTheCompetitionOfTheirFile) {
    CompetitionRecord record0 = plainCompetitionRecord();
    record0.persons[2] = "Második nap, egy nagyon hosszú névvel";
    record0.persons[TerrainSlot] = "Bakony";
    record0.days[3].vetel = 2;
    record0.scores[1].timePoints = Real6::fromExtended(Extended(40));
    std::vector<TeamRecord> teams;
    for (int i = 0; i < MaxTeams + 2; ++i) {
        TeamRecord team = namedTeam(i % 3 == 0 ? "Sas" : i % 3 == 1 ? "Bagoly" : "Ölyv");
        team.frameGameResult = static_cast<std::uint16_t>(i);
        teams.push_back(team);
    }
    const auto fromFile = loadRecords(record0, teams);
    const auto inMemory = competitionOfRecords(record0, teams);
    ASSERT_EQ(inMemory->teamCount, fromFile->teamCount);
    EXPECT_EQ(inMemory->teamCount, MaxTeams);
    for (int p = 1; p <= MaxTeams; ++p) {
        EXPECT_EQ(encodeRecord(inMemory->teams[p]), encodeRecord(fromFile->teams[p])) << p;
        EXPECT_EQ(inMemory->fileRecord[p], fromFile->fileRecord[p]) << p;
        EXPECT_EQ(inMemory->teams[p].frameGameResult + 1, inMemory->fileRecord[p]) << p;
    }
    EXPECT_EQ(inMemory->terrain, fromFile->terrain);
    for (int d = 1; d <= Days; ++d) {
        EXPECT_EQ(inMemory->dayNames[d], fromFile->dayNames[d]) << d;
        EXPECT_EQ(inMemory->dayVetel[d], fromFile->dayVetel[d]) << d;
        EXPECT_EQ(inMemory->dayMaxima[d].timeMax, fromFile->dayMaxima[d].timeMax) << d;
    }
    EXPECT_EQ(inMemory->dayMaxima[1].timeMax, 40);
    EXPECT_EQ(inMemory->frameGameMax, fromFile->frameGameMax);
}

TEST(Loading, AnEmptyNameComparesEqualToEveryName) {
    // The empty name moves before everything read so far, and every later
    // name moves before it in turn.
    auto c = loadRecords(plainCompetitionRecord(), {namedTeam("Zebra"), namedTeam(""), namedTeam("Alma")});
    EXPECT_EQ(namesOf(*c), (std::vector<std::string>{"Alma", "", "Zebra"}));
}

// Names in a..h only, where the letter order and the byte order agree.
std::string shortName(int k) {
    return std::string{"Team "} + static_cast<char>('a' + k / 8) + static_cast<char>('a' + k % 8);
}

TEST(Loading, ReadsTheFirstThirtyTeamsOnly) {
    std::vector<TeamRecord> teams;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        int k = 1 + (i * 7) % 30;  // a shuffled order of 1..30
        teams.push_back(namedTeam(shortName(k)));
        expected.push_back(shortName(k));
    }
    teams.push_back(namedTeam(shortName(0)));  // would sort first
    teams.push_back(namedTeam("Aaaa"));
    std::sort(expected.begin(), expected.end());

    auto c = loadRecords(plainCompetitionRecord(), teams);
    EXPECT_EQ(c->teamCount, 30);
    EXPECT_EQ(namesOf(*c), expected);
}

TEST(Loading, TakesTheDayNamesCutTo23Characters) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[1] = "-";
    r0.persons[2] = "";
    r0.persons[3] = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
    r0.persons[4] = cp852::fromUtf8("Éjszakai");
    auto c = loadRecords(r0, {});
    EXPECT_EQ(c->dayNames[1].bytes(), "nap                   ");
    EXPECT_EQ(c->dayNames[2].bytes(), "");
    EXPECT_EQ(c->dayNames[3].bytes(), "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(c->dayNames[4], cp852::fromUtf8("Éjszakai"));
}

TEST(Loading, OnlyExactlyADashLeavesTheDayUnnamed) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[1] = " -";
    r0.persons[2] = "--";
    auto c = loadRecords(r0, {});
    EXPECT_EQ(c->dayNames[1].bytes(), " -");
    EXPECT_EQ(c->dayNames[2].bytes(), "--");
    EXPECT_EQ(c->dayNames[3].bytes(), "nap                   ");
}

// Each load gives a competition of its own: nothing of an earlier one shows
// in a later one, and a later one changes nothing of an earlier one.
TEST(Loading, EachLoadGivesACompetitionOfItsOwn) {
    CompetitionRecord named = plainCompetitionRecord();
    named.persons[1] = "Erdei verseny";
    auto firstBytes = dataFileBytes(named, {namedTeam("Alma"), namedTeam("Béka")});
    auto secondBytes = dataFileBytes(plainCompetitionRecord(), {});
    auto first = loadBytes(firstBytes);
    auto second = loadBytes(secondBytes);
    EXPECT_EQ(second->dayNames[1].bytes(), "nap                   ");
    EXPECT_EQ(second->teamCount, 0);
    EXPECT_EQ(encodeRecord(second->teams[1]), encodeRecord(freshTeamRecord()));
    EXPECT_EQ(first->dayNames[1].bytes(), "Erdei verseny");
    EXPECT_EQ(first->teamCount, 2);
}

TEST(Loading, TakesTerrainAndVetelFromRecordZero) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[5] = cp852::fromUtf8("Bükk, Szilvásvárad");
    r0.days[1].vetel = 0;
    r0.days[2].vetel = 3;
    r0.days[3].vetel = 255;
    r0.days[4].vetel = 1;
    r0.days[2].runSeconds = 77;  // not read
    auto c = loadRecords(r0, {});
    EXPECT_EQ(c->terrain.text(), cp852::fromUtf8("Bükk, Szilvásvárad"));
    EXPECT_EQ(c->dayVetel[1], 0);
    EXPECT_EQ(c->dayVetel[2], 3);
    EXPECT_EQ(c->dayVetel[3], 255);
    EXPECT_EQ(c->dayVetel[4], 1);
}

struct MaximaCase {
    const char* what;
    long double time, tasks, test, capture;
    std::int32_t timeMax;
    std::uint16_t tasksMax, testMax, captureMax;
};

TEST(Loading, MaximaAreTruncatedAndHeldInRange) {
    const MaximaCase cases[] = {
        {"truncated toward zero", 66.9L, 33.99L, 0, 0, 66, 33, 0, 0},
        {"each dimension to its own field", 10.5L, 20.2L, 30.7L, 38.999L, 10, 20, 30, 38},
        {"negative values become 0", -5.5L, -0.7L, -70000, -1e30L, 0, 0, 0, 0},
        {"values above the range are clamped", 2e7L, 70000, 65535.5L, 1e30L, 16777215, 65535, 65535, 65535},
        {"the largest in range stay", 16777215.9L, 65535.9L, 0.9L, 1, 16777215, 65535, 0, 1},
    };
    for (const auto& m : cases) {
        CompetitionRecord r0 = plainCompetitionRecord();
        r0.scores[3].timePoints = zk::test::points(m.time);
        r0.scores[3].tasksPoints = zk::test::points(m.tasks);
        r0.scores[3].testPoints = zk::test::points(m.test);
        r0.scores[3].capturePoints = zk::test::points(m.capture);
        r0.scores[3].dayPoints = zk::test::points(12345);  // not read
        auto c = loadRecords(r0, {});
        const DayMaxima& got = c->dayMaxima[3];
        EXPECT_EQ(got.timeMax, m.timeMax) << m.what;
        EXPECT_EQ(got.tasksMax, m.tasksMax) << m.what;
        EXPECT_EQ(got.testMax, m.testMax) << m.what;
        EXPECT_EQ(got.captureMax, m.captureMax) << m.what;
        EXPECT_EQ(c->dayMaxima[1].timeMax, 66) << m.what;
        EXPECT_EQ(c->dayMaxima[1].tasksMax, 34) << m.what;
    }
}

TEST(Loading, LengthBytesAboveTheCapacityAreCut) {
    auto bytes = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma")});
    bytes[145] = 250;  // record 0's terrain: capacity 30
    for (std::size_t i = 146; i < 176; ++i) bytes[i] = 'T';
    bytes[511] = 99;   // the team's name: capacity 20
    for (std::size_t i = 512; i < 532; ++i) bytes[i] = 'N';
    auto c = loadBytes(bytes);
    EXPECT_EQ(c->terrain.view(), std::string(30, 'T'));
    EXPECT_EQ(c->teams[1].teamName.view(), std::string(20, 'N'));
}

// --- Failures -------------------------------------------------------------

// Bytes that are no whole number of records: run-time error 100.
void expectNotWholeRecords(const LoadResult& load, const std::string& what) {
    ASSERT_FALSE(load.loaded()) << what;
    EXPECT_EQ(load.error().failure, LoadFailure::NotWholeRecords) << what;
    EXPECT_TRUE(load.error().isRuntimeError100()) << what;
    EXPECT_EQ(load.error().reason(), "not a whole number of 511-byte records") << what;
}

TEST(LoadingFailures, AnEmptyFileIsNoWholeRecord) {
    expectNotWholeRecords(loadCompetitionFromBytes(nullptr, 0), "no bytes");
}

TEST(LoadingFailures, AnIncompleteRecordIsNoWholeRecord) {
    const auto whole = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma"), namedTeam("Béka")});
    for (std::size_t size : {std::size_t{1}, RecordSize - 1, RecordSize + 1, 2 * RecordSize - 1,
                             2 * RecordSize + 10, 3 * RecordSize - 1}) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        expectNotWholeRecords(loadCompetitionFromBytes(cut.data(), cut.size()), std::to_string(size) + " bytes");
    }
}

// Which failures stop the viewer with run-time error 100 and which it only
// tells, and the reason each gives after the file's name.
TEST(LoadingFailures, EachFailureTellsWhetherItIsRuntimeError100AndItsReason) {
    struct Case {
        LoadError error;
        bool runtimeError100;
        std::string reason;
    };
    const Case cases[] = {
        {{LoadFailure::CannotOpen, ENOENT}, false, std::strerror(ENOENT)},
        {{LoadFailure::CannotOpen, EACCES}, false, std::strerror(EACCES)},
        {{LoadFailure::NotARegularFile, 0}, false, "not a regular file"},
        {{LoadFailure::ReadFailed, EIO}, true, std::strerror(EIO)},
        {{LoadFailure::NotWholeRecords, 0}, true, "not a whole number of 511-byte records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(c.error.isRuntimeError100(), c.runtimeError100);
        EXPECT_EQ(c.error.reason(), c.reason);
    }
}

TEST(LoadingFailures, AnIncompleteRecordAfterTheThirtiethTeamIsNeverReached) {
    std::vector<TeamRecord> teams;
    for (int k = 0; k < 31; ++k) teams.push_back(namedTeam(shortName(k)));
    auto bytes = dataFileBytes(plainCompetitionRecord(), teams);
    bytes.resize(bytes.size() - 100);  // the 31st team is incomplete
    auto c = loadBytes(bytes);
    EXPECT_EQ(c->teamCount, 30);
}

class LoadingFromDisk : public ::testing::Test {
protected:
    test::TempDir dir;
    std::unique_ptr<Competition> c;

    // The competition in c when it loads.
    LoadResult loadFrom(const std::string& directory) {
        LoadResult load = loadCompetition(dataFilePath(directory));
        if (load) c = load.takeCompetition();
        return load;
    }
    // The failure of a file that does not load; none for one that loads.
    std::optional<LoadFailure> failureFrom(const std::string& directory) {
        const LoadResult load = loadFrom(directory);
        if (load) return std::nullopt;
        return load.error().failure;
    }
};

TEST_F(LoadingFromDisk, ReadsTheFileInTheDataDirectory) {
    std::vector<TeamRecord> teams;
    for (int k = 40; k >= 0; --k) teams.push_back(namedTeam(shortName(k)));  // 41 teams
    test::writeDataFile(dir.path(), plainCompetitionRecord(), teams);
    ASSERT_TRUE(loadFrom(dir.path()).loaded());
    EXPECT_EQ(c->teamCount, 30);
    EXPECT_EQ(c->teams[1].teamName.view(), shortName(11));  // the file's first 30 are 40..11
    EXPECT_EQ(c->teams[30].teamName.view(), shortName(40));
}

TEST_F(LoadingFromDisk, AMissingFileCannotBeOpenedAndTellsWhy) {
    const LoadResult load = loadFrom(dir.path());
    ASSERT_FALSE(load.loaded());
    EXPECT_EQ(load.error().failure, LoadFailure::CannotOpen);
    EXPECT_EQ(load.error().systemError, ENOENT);
    EXPECT_EQ(load.error().reason(), std::strerror(ENOENT));
    EXPECT_FALSE(load.error().isRuntimeError100());
}

TEST_F(LoadingFromDisk, TheDirectoryIsJoinedToTheNameAsItStands) {
    test::writeDataFile(dir.path(), plainCompetitionRecord(), {});
    std::string withoutSeparator = dir.path().substr(0, dir.path().size() - 1);
    EXPECT_EQ(failureFrom(withoutSeparator), LoadFailure::CannotOpen);
    // A prefix of the file name works as it stands: "<dir>/x" + "15korvex.dat".
    test::writeDataFileBytes(dir.path() + "x", dataFileBytes(plainCompetitionRecord(), {}));
    EXPECT_TRUE(loadFrom(dir.path() + "x").loaded());
}

TEST_F(LoadingFromDisk, ADirectoryOfTheFilesNameIsNoRegularFile) {
    std::filesystem::create_directory(dir.path() + "15korvex.dat");
    EXPECT_EQ(failureFrom(dir.path()), LoadFailure::NotARegularFile);
}

TEST_F(LoadingFromDisk, AFifoOfTheFilesNameIsNoRegularFileAndDoesNotHang) {
#ifdef _WIN32
    GTEST_SKIP() << "no FIFOs in a Windows file system; named pipes: AWindowsNamedPipeCannotBeOpenedAndDoesNotHang";
#else
    ASSERT_EQ(::mkfifo((dir.path() + "15korvex.dat").c_str(), 0600), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureFrom(dir.path()), LoadFailure::NotARegularFile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
#endif
}

#ifdef _WIN32
// "C:\verseny\" and "C:/verseny/" name the same directory; either is
// joined to the file name as it stands.
TEST_F(LoadingFromDisk, BackslashesAndSlashesBothSeparateOnWindows) {
    test::writeDataFile(dir.path(), plainCompetitionRecord(), {namedTeam("Alma")});
    std::string slashes = dir.path();
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    ASSERT_EQ(dir.path().back(), '\\');
    ASSERT_NE(slashes, dir.path());
    for (const std::string& directory : {dir.path(), slashes}) {
        c.reset();
        ASSERT_TRUE(loadFrom(directory).loaded()) << directory;
        EXPECT_EQ(c->teamCount, 1) << directory;
    }
}

// A data directory of "\\.\pipe\NAME" joined to the file name opens the
// named pipe NAME15korvex.dat, whose server would hold a reader forever.
TEST_F(LoadingFromDisk, AWindowsNamedPipeIsNoRegularFileAndDoesNotHang) {
    const std::string prefix = "\\\\.\\pipe\\zerkam15-test-" + std::to_string(::GetCurrentProcessId()) + "-";
    const HANDLE pipe = ::CreateNamedPipeA((prefix + "15korvex.dat").c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureFrom(prefix), LoadFailure::NotARegularFile);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ::CloseHandle(pipe);
}
#endif

TEST_F(LoadingFromDisk, AnEmptyOrTruncatedFileIsNoWholeRecords) {
    test::writeDataFileBytes(dir.path(), {});
    EXPECT_EQ(failureFrom(dir.path()), LoadFailure::NotWholeRecords);
    auto bytes = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma")});
    bytes.pop_back();
    test::writeDataFileBytes(dir.path(), bytes);
    EXPECT_EQ(failureFrom(dir.path()), LoadFailure::NotWholeRecords);
}

}  // namespace
}  // namespace zk
