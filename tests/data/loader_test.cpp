// Loading the data file: record 0, the teams in name order, the menu labels,
// the values taken from record 0, the scoring at the end, and the failures.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/loader.h"
#include "support/data_files.h"
#include "text/cp852.h"

namespace zk {
namespace {

using test::dataFileBytes;
using test::namedTeam;
using test::plainCompetitionRecord;

const Cp852Text kSummary = cp852::fromUtf8("    ö s s z e s í t é s   ");

// Competition is large; keep it off the stack.
std::unique_ptr<Competition> loadBytes(const std::vector<std::uint8_t>& bytes, LoadResult expected = LoadResult::Loaded) {
    auto c = std::make_unique<Competition>();
    EXPECT_EQ(loadCompetitionFromBytes(*c, bytes.data(), bytes.size()), expected);
    return c;
}

std::unique_ptr<Competition> load(const CompetitionRecord& r0, const std::vector<TeamRecord>& teams) {
    return loadBytes(dataFileBytes(r0, teams));
}

std::vector<std::string> namesOf(const Competition& c) {
    std::vector<std::string> names;
    for (int i = 1; i <= c.teamCount; ++i) names.push_back(cp852::toUtf8(c.teams[i].teamName.text()));
    return names;
}

void expectMenuFollowsTable(const Competition& c) {
    for (int i = 1; i <= c.teamCount; ++i) EXPECT_EQ(c.teamMenu[i], c.teams[i].teamName.text()) << "label " << i;
    EXPECT_EQ(c.teamMenu[c.teamCount + 1], kSummary);
}

TEST(Loading, RecordZeroOnlyGivesNoTeams) {
    auto c = load(plainCompetitionRecord(), {});
    EXPECT_EQ(c->teamCount, 0);
    EXPECT_EQ(c->teamMenu[1], kSummary);
    EXPECT_EQ(c->frameGameMax.value(), 100.0L);
    // The slots hold fresh records.
    EXPECT_EQ(encodeRecord(c->teams[1]), encodeRecord(freshTeamRecord()));
    EXPECT_EQ(encodeRecord(c->teams[30]), encodeRecord(freshTeamRecord()));
}

TEST(Loading, SortsTeamsByNameAndKeepsTheMenuInStep) {
    std::vector<TeamRecord> teams;
    for (const char* n : {"Zebra", "Ökör", "Vadász", "Pók", "Óra", "Yeti", "Olló", "Xénia", "Alma", "Ász"}) {
        teams.push_back(namedTeam(n));
    }
    auto c = load(plainCompetitionRecord(), teams);
    EXPECT_EQ(namesOf(*c), (std::vector<std::string>{"Alma", "Ász", "Olló", "Óra", "Ökör", "Pók", "Xénia", "Yeti",
                                                     "Vadász", "Zebra"}));
    expectMenuFollowsTable(*c);
}

TEST(Loading, EqualNamesEndUpInReverseFileOrder) {
    auto team = [](const char* name, const char* captain) {
        TeamRecord r = namedTeam(name);
        r.persons[1] = captain;
        return r;
    };
    auto c = load(plainCompetitionRecord(), {team("ALFA", "first"), team("Farkas", "f1"), team("alfa", "second"),
                                             team("Béka", "b"), team("Farkasok", "f2"), team("Alfa", "third")});
    std::vector<std::string> order;
    for (int i = 1; i <= c->teamCount; ++i) order.push_back(c->teams[i].persons[1].str());
    EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first", "b", "f2", "f1"}));
    expectMenuFollowsTable(*c);
}

TEST(Loading, AnEmptyNameComparesEqualToEveryName) {
    // The empty name moves before everything read so far, and every later
    // name moves before it in turn.
    auto c = load(plainCompetitionRecord(), {namedTeam("Zebra"), namedTeam(""), namedTeam("Alma")});
    EXPECT_EQ(namesOf(*c), (std::vector<std::string>{"Alma", "", "Zebra"}));
    expectMenuFollowsTable(*c);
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

    auto c = load(plainCompetitionRecord(), teams);
    EXPECT_EQ(c->teamCount, 30);
    EXPECT_EQ(namesOf(*c), expected);
    expectMenuFollowsTable(*c);
}

TEST(Loading, DayNamesBecomeTheDayMenuLabels) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[1] = "-";
    r0.persons[2] = "";
    r0.persons[3] = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
    r0.persons[4] = cp852::fromUtf8("Éjszakai");
    auto c = load(r0, {});
    EXPECT_EQ(c->dayMenu[1].bytes(), " 1. nap                   ");
    EXPECT_EQ(c->dayMenu[2].bytes(), " 2. ");
    EXPECT_EQ(c->dayMenu[3].bytes(), " 3. abcdefghijklmnopqrstuvw");
    EXPECT_EQ(c->dayMenu[4], cp852::fromUtf8(" 4. Éjszakai"));
    EXPECT_EQ(c->dayMenu[5].bytes(), "    a l a p a d a t o k   ");
    EXPECT_EQ(c->dayMenu[6].bytes(), "    c s a p a t o k       ");
    EXPECT_EQ(c->dayMenu[7], kSummary);
}

TEST(Loading, OnlyExactlyADashKeepsTheDayLabel) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[1] = " -";
    r0.persons[2] = "--";
    auto c = load(r0, {});
    EXPECT_EQ(c->dayMenu[1].bytes(), " 1.  -");
    EXPECT_EQ(c->dayMenu[2].bytes(), " 2. --");
    EXPECT_EQ(c->dayMenu[3].bytes(), " 3. nap                   ");
}

TEST(Loading, LabelsOfAnEarlierLoadAreReplaced) {
    CompetitionRecord named = plainCompetitionRecord();
    named.persons[1] = "Erdei verseny";
    auto c = std::make_unique<Competition>();
    auto first = dataFileBytes(named, {namedTeam("Alma"), namedTeam("Béka")});
    auto second = dataFileBytes(plainCompetitionRecord(), {});
    ASSERT_EQ(loadCompetitionFromBytes(*c, first.data(), first.size()), LoadResult::Loaded);
    ASSERT_EQ(loadCompetitionFromBytes(*c, second.data(), second.size()), LoadResult::Loaded);
    EXPECT_EQ(c->dayMenu[1].bytes(), " 1. nap                   ");
    EXPECT_EQ(c->teamCount, 0);
    EXPECT_EQ(c->teamMenu[1], kSummary);
    EXPECT_EQ(encodeRecord(c->teams[1]), encodeRecord(freshTeamRecord()));
}

TEST(Loading, TakesTerrainAndVetelFromRecordZero) {
    CompetitionRecord r0 = plainCompetitionRecord();
    r0.persons[5] = cp852::fromUtf8("Bükk, Szilvásvárad");
    r0.days[1].vetel = 0;
    r0.days[2].vetel = 3;
    r0.days[3].vetel = 255;
    r0.days[4].vetel = 1;
    r0.days[2].runSeconds = 77;  // not read
    auto c = load(r0, {});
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
        r0.scores[3].timePoints = Real6::fromLongDouble(m.time);
        r0.scores[3].tasksPoints = Real6::fromLongDouble(m.tasks);
        r0.scores[3].testPoints = Real6::fromLongDouble(m.test);
        r0.scores[3].capturePoints = Real6::fromLongDouble(m.capture);
        r0.scores[3].dayPoints = Real6::fromLongDouble(12345);  // not read
        auto c = load(r0, {});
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
    EXPECT_EQ(c->teamMenu[1].bytes(), std::string(20, 'N'));
}

TEST(Loading, EndsByScoringEveryDayAndTheTotals) {
    TeamRecord fast = namedTeam("Gyors");
    TeamRecord slow = namedTeam("Lassú");
    for (int d = 1; d <= Days; ++d) {
        fast.days[d].runSeconds = 3600;
        fast.days[d].tasksResult = 17;
        slow.days[d].runSeconds = 4500;
        slow.days[d].tasksResult = 10;
        fast.scores[d].dayPoints = Real6::fromLongDouble(1.0L);  // stale values of the file
        slow.scores[d].timePoints = Real6::fromLongDouble(1.0L);
    }
    fast.frameGamePoints = Real6::fromLongDouble(40.0L);  // stands: not recomputed at load
    fast.totalPoints = Real6::fromLongDouble(1.0L);
    auto c = load(plainCompetitionRecord(), {slow, fast});
    ASSERT_EQ(c->teamCount, 2);
    const TeamRecord& first = c->teams[1];
    const TeamRecord& second = c->teams[2];
    ASSERT_EQ(first.teamName.view(), "Gyors");
    for (int d = 1; d <= Days; ++d) {
        EXPECT_EQ(c->dayBests[d].bestSeconds, 3600) << "day " << d;
        EXPECT_EQ(first.scores[d].timePoints.value(), 66.0L) << "day " << d;
        EXPECT_EQ(first.scores[d].tasksPoints.value(), 34.0L) << "day " << d;
        EXPECT_EQ(first.scores[d].dayPoints.value(), 100.0L) << "day " << d;
        // 66 / 4500 * 3600 = 52.8 and 34 / 17 * 10 = 20.
        EXPECT_EQ(second.scores[d].timePoints, Real6::fromLongDouble(52.8L)) << "day " << d;
        EXPECT_EQ(second.scores[d].tasksPoints.value(), 20.0L) << "day " << d;
    }
    EXPECT_EQ(first.frameGamePoints.value(), 40.0L);
    // 100 + 100 + 1.5 * 100 + 100 + 0.5 * 40.
    EXPECT_EQ(first.totalPoints.value(), 470.0L);
}

// --- Failures -------------------------------------------------------------

TEST(LoadingFailures, AnEmptyFileIsAReadError) { loadBytes({}, LoadResult::ReadError); }

TEST(LoadingFailures, AnIncompleteRecordIsAReadError) {
    const auto whole = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma"), namedTeam("Béka")});
    for (std::size_t size : {std::size_t{1}, RecordSize - 1, RecordSize + 1, 2 * RecordSize - 1,
                             2 * RecordSize + 10, 3 * RecordSize - 1}) {
        std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        auto c = std::make_unique<Competition>();
        EXPECT_EQ(loadCompetitionFromBytes(*c, cut.data(), cut.size()), LoadResult::ReadError) << size << " bytes";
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
    std::unique_ptr<Competition> c = std::make_unique<Competition>();

    LoadResult loadFrom(const std::string& directory) {
        c->dataDirectory = directory;
        return loadCompetition(*c);
    }
};

TEST_F(LoadingFromDisk, ReadsTheFileInTheDataDirectory) {
    std::vector<TeamRecord> teams;
    for (int k = 40; k >= 0; --k) teams.push_back(namedTeam(shortName(k)));  // 41 teams
    test::writeDataFile(dir.path(), plainCompetitionRecord(), teams);
    ASSERT_EQ(loadFrom(dir.path()), LoadResult::Loaded);
    EXPECT_EQ(c->teamCount, 30);
    EXPECT_EQ(c->teams[1].teamName.view(), shortName(11));  // the file's first 30 are 40..11
    EXPECT_EQ(c->teams[30].teamName.view(), shortName(40));
}

TEST_F(LoadingFromDisk, AMissingFileCannotBeOpenedAndChangesNothing) {
    c->teamCount = 7;
    c->dayMenu[1] = "unchanged"_cp852;
    EXPECT_EQ(loadFrom(dir.path()), LoadResult::CannotOpen);
    EXPECT_EQ(c->teamCount, 7);
    EXPECT_EQ(c->dayMenu[1].bytes(), "unchanged");
}

TEST_F(LoadingFromDisk, TheDirectoryIsJoinedToTheNameAsItStands) {
    test::writeDataFile(dir.path(), plainCompetitionRecord(), {});
    std::string withoutSeparator = dir.path().substr(0, dir.path().size() - 1);
    EXPECT_EQ(loadFrom(withoutSeparator), LoadResult::CannotOpen);
    // A prefix of the file name works as it stands: "<dir>/x" + "15korvex.dat".
    test::writeDataFileBytes(dir.path() + "x", dataFileBytes(plainCompetitionRecord(), {}));
    EXPECT_EQ(loadFrom(dir.path() + "x"), LoadResult::Loaded);
}

TEST_F(LoadingFromDisk, ADirectoryOfTheFilesNameCannotBeOpened) {
    std::filesystem::create_directory(dir.path() + "15korvex.dat");
    EXPECT_EQ(loadFrom(dir.path()), LoadResult::CannotOpen);
}

TEST_F(LoadingFromDisk, AFifoOfTheFilesNameCannotBeOpenedAndDoesNotHang) {
    ASSERT_EQ(::mkfifo((dir.path() + "15korvex.dat").c_str(), 0600), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loadFrom(dir.path()), LoadResult::CannotOpen);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(LoadingFromDisk, AnEmptyOrTruncatedFileIsAReadError) {
    test::writeDataFileBytes(dir.path(), {});
    EXPECT_EQ(loadFrom(dir.path()), LoadResult::ReadError);
    auto bytes = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma")});
    bytes.pop_back();
    test::writeDataFileBytes(dir.path(), bytes);
    EXPECT_EQ(loadFrom(dir.path()), LoadResult::ReadError);
}

}  // namespace
}  // namespace zk
