// Loading and saving a data file without edits changes only derived fields
// whose stored values were stale; bytes that nothing reads (text bytes after
// a text's length, a length byte above the capacity, record 0's unread
// fields, a zero with stray fraction bytes) stay as read even around the
// fields that are edited.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/record_layout.h"
#include "entry/data_store.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/sample_competitions.h"
#include "support/texts.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

using test::differingFields;
using test::readBytes;

std::string demoFile() { return std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat"; }

// Saves the folder's file unchanged; the bytes before and after.
struct SavedUnchanged {
    std::vector<std::uint8_t> before, after;
};
SavedUnchanged saveUnchanged(const std::string& dir) {
    SavedUnchanged s;
    s.before = readBytes(dir + "15korvex.dat");
    DataStore store(dir);
    EXPECT_EQ(store.open().outcome, OpenOutcome::Opened);
    const SaveResult saved = store.save();
    EXPECT_TRUE(saved.ok()) << saved.detail;
    s.after = readBytes(dir + "15korvex.dat");
    return s;
}

// The demo's stored derived values, read from its dump beside its golden
// rankings: every points value and place is 0 (but Pók's day 1 and Yeti's
// day 2 places, 15, which are their places), the frame game points are the
// rounded three-decimal values (exact only for SÓLYOM's best result, 100),
// and every running time is finish - (start + waiting), over midnight on
// day 3. The stale fields, then, by day: the points of the dimensions that
// have a maximum and a result (day 1 time and tasks; day 2 all four; day 3
// time, tasks and test; day 4 time, tasks and capture), the day points (but
// disqualified Yeti's day 2, 0) and the places; the frame game points but
// SÓLYOM's; every total and overall place.
std::set<std::string> demoStaleFields() {
    const std::vector<std::string> names = {"Zebra", "Farkas", "Ökör", "Vadász", "Sólyom", "Alma", "Olló", "Yeti",
                                            "Üstökös", "Óra", "Farkasok", "Pók", "Xénia", "Álmos", "SÓLYOM"};
    const std::vector<std::vector<std::string>> dimensions = {
        {},
        {"timePoints", "tasksPoints"},
        {"timePoints", "tasksPoints", "testPoints", "capturePoints"},
        {"timePoints", "tasksPoints", "testPoints"},
        {"timePoints", "tasksPoints", "capturePoints"},
    };
    std::set<std::string> stale;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string team = "team " + std::to_string(i + 1) + " ";
        for (int d = 1; d <= Days; ++d) {
            const std::string day = team + "day " + std::to_string(d) + " ";
            for (const std::string& dimension : dimensions[static_cast<std::size_t>(d)]) stale.insert(day + "scores." + dimension);
            const bool yetiDay2 = names[i] == "Yeti" && d == 2;
            const bool pokDay1 = names[i] == "Pók" && d == 1;
            if (!yetiDay2) stale.insert(day + "scores.dayPoints");
            if (!yetiDay2 && !pokDay1) stale.insert(day + "dayPlace");
        }
        if (names[i] != "SÓLYOM") stale.insert(team + "frameGamePoints");
        stale.insert(team + "totalPoints");
        stale.insert(team + "overallPlace");
    }
    return stale;
}

TEST(BytePreservation, DemoSavedUnchangedDiffersInExactlyItsStaleDerivedFields) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), readBytes(demoFile()));
    const SavedUnchanged s = saveUnchanged(dir.path());
    EXPECT_EQ(differingFields(s.before, s.after), demoStaleFields());
}

TEST(BytePreservation, ASecondSaveChangesNothing) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), readBytes(demoFile()));
    const std::vector<std::uint8_t> first = saveUnchanged(dir.path()).after;
    DataStore store(dir.path());
    ASSERT_TRUE(store.open().ok());
    EXPECT_FALSE(store.unsavedChanges());
    const SaveResult again = store.save();
    EXPECT_TRUE(again.ok()) << again.detail;
    EXPECT_FALSE(again.written);
    EXPECT_EQ(readBytes(dir.path() + "15korvex.dat"), first);
}

class SampleSaved : public ::testing::TestWithParam<zk::test::SampleCompetition> {};

// The samples' stored derived values are made up (stale places, missing
// running seconds); saving may change those and nothing else, and the saved
// file passes the data file check exactly as the original does, but for the
// frame game findings, which stale frame game points make.
TEST_P(SampleSaved, OnlyDerivedFieldsOfTeamsChange) {
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(GetParam()));
    const SavedUnchanged s = saveUnchanged(dir.path());
    for (const std::string& field : differingFields(s.before, s.after)) {
        EXPECT_TRUE(test::derivedTeamField(field)) << field;
    }
}

// The check's findings but those of stored derived values, which a save
// stores anew: the frame game points, a runSeconds that is not the
// running time, and the count of stored points, totals and places that are
// not the viewer's.
std::vector<std::string> findingsWithoutDerived(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.find("frameGamePoints") == std::string::npos && line.find("is not runTime") == std::string::npos &&
            line.find("check --strict") == std::string::npos) {
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

TEST_P(SampleSaved, TheCheckFindsNoStoredDerivedValueToReplace) {
    zk::test::TempDir dir;
    const std::string path = zk::test::writeDataFileBytes(dir.path(), zk::test::bytesOf(GetParam()));
    const zk::test::ProgramRun before = zk::test::runProgramCapturing(zk::test::builtProgram("zerkam15-datafile"), {"check", path});
    saveUnchanged(dir.path());
    const zk::test::ProgramRun after = zk::test::runProgramCapturing(zk::test::builtProgram("zerkam15-datafile"), {"check", path});
    EXPECT_EQ(after.out.find("frameGamePoints"), std::string::npos) << after.out;
    EXPECT_EQ(after.out.find("is not runTime"), std::string::npos) << after.out;
    // Nor a stored point, total or place that is not the viewer's.
    EXPECT_EQ(after.out.find("check --strict"), std::string::npos) << after.out;
    EXPECT_EQ(findingsWithoutDerived(after.out), findingsWithoutDerived(before.out));
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleSaved, ::testing::ValuesIn(zk::test::allSampleCompetitions()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A file whose records hold bytes that no reader looks at, and an edit of
// one team's name and one of its day results: the bytes that differ are
// those fields, whole, and the derived fields they change.
TEST(BytePreservation, UnreadBytesStayAroundAnEdit) {
    using namespace layout;
    CompetitionRecord record0 = zk::test::plainCompetitionRecord();
    TeamRecord a = zk::test::namedTeam("Alma");
    TeamRecord b = zk::test::namedTeam("Bodza");
    for (int d = 1; d <= Days; ++d) {
        for (TeamRecord* t : {&a, &b}) {
            t->days[d].startTime = "09:00:00";
            t->days[d].finishTime = "11:00:00";
        }
        a.days[d].tasksResult = 10;
        b.days[d].tasksResult = 5;
    }
    std::vector<std::uint8_t> bytes = zk::test::dataFileBytes(record0, {a, b});
    // Settle the derived fields first, so that only the edit's show.
    zk::test::TempDir dir;
    zk::test::writeDataFileBytes(dir.path(), bytes);
    bytes = saveUnchanged(dir.path()).after;

    std::uint8_t* r0 = bytes.data();
    std::uint8_t* t1 = bytes.data() + RecordSize;
    std::uint8_t* t2 = bytes.data() + 2 * RecordSize;
    r0[TeamNameAt + 15] = 'x';                     // record 0's title, beyond its length
    r0[dayAt(1) + TasksResultAt] = 0x55;           // record 0's unread day fields
    r0[scoreAt(2) + DayPointsAt + 3] = 0x77;       // record 0's unread day points: a zero with stray bytes
    r0[FrameGamePointsAt + 1] = 0x99;
    t1[TeamNameAt + 10] = 'q';                     // team 1's name, beyond its length
    t1[personAt(2)] = 40;                          // a length byte above the capacity 30
    t2[TeamNameAt + 18] = 'z';                     // team 2's name, beyond its length (edited below)
    t2[personAt(3) + 25] = 'w';                    // team 2's member, beyond its length
    zk::test::writeDataFileBytes(dir.path(), bytes);

    DataStore store(dir.path());
    ASSERT_EQ(store.open().outcome, OpenOutcome::Opened);
    EXPECT_FALSE(store.unsavedChanges());
    store.document().team(2).teamName = zk::test::cp("Bodzafa");
    store.document().team(2).days[3].tasksResult = 12;  // now the best of day 3
    const SaveResult saved = store.save();
    ASSERT_TRUE(saved.ok()) << saved.detail;
    const std::vector<std::uint8_t> after = readBytes(dir.path() + "15korvex.dat");

    // Day 3's tasks points of both teams follow the new best (12): 34 / 12
    // x 10 for Alma, 34 for Bodza; the day points and totals follow, and
    // the day 3 places swap. The overall places stay: Alma 3 x (66 + 34) +
    // 1.5 x (66 + 28.33) = 441.5, Bodza 3 x (66 + 17) + 1.5 x 100 = 399.
    const std::set<std::string> expected = {
        "team 2 teamName",
        "team 2 day 3 tasksResult",
        "team 1 day 3 scores.tasksPoints",
        "team 2 day 3 scores.tasksPoints",
        "team 1 day 3 scores.dayPoints",
        "team 2 day 3 scores.dayPoints",
        "team 1 day 3 dayPlace",
        "team 2 day 3 dayPlace",
        "team 1 totalPoints",
        "team 2 totalPoints",
    };
    EXPECT_EQ(differingFields(bytes, after), expected);
    // The edited name is written whole: its bytes after the new length are 0.
    EXPECT_EQ(after[2 * RecordSize + TeamNameAt], 7);
    EXPECT_EQ(after[2 * RecordSize + TeamNameAt + 18], 0);
}

TEST(BytePreservation, TeamsKeepTheirOrderANewOneIsAppendedARemovedOneGoes) {
    zk::test::TempDir dir;
    const std::vector<TeamRecord> teams = {zk::test::namedTeam("Zebra"), zk::test::namedTeam("Alma"),
                                           zk::test::namedTeam("Medve")};
    zk::test::writeDataFile(dir.path(), zk::test::plainCompetitionRecord(), teams);
    DataStore store(dir.path());
    ASSERT_TRUE(store.open().ok());
    EXPECT_EQ(store.document().addTeam(zk::test::namedTeam("Bagoly")), 4);
    store.document().removeTeam(2);
    ASSERT_TRUE(store.save().ok());
    const std::vector<std::uint8_t> after = readBytes(dir.path() + "15korvex.dat");
    ASSERT_EQ(after.size(), 4 * RecordSize);
    std::vector<std::string> names;
    for (std::size_t r = 1; r <= 3; ++r) {
        TeamRecord team;
        decodeRecord(after.data() + r * RecordSize, team);
        names.push_back(cp852::toUtf8(team.teamName.text()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "Medve", "Bagoly"}));
}

TEST(BytePreservation, AThirtyFirstTeamIsRefused) {
    DataDocument document = DataDocument::fresh();
    for (int i = 1; i <= MaxTeams; ++i) EXPECT_EQ(document.addTeam(zk::test::namedTeam("T" + std::to_string(i))), i);
    EXPECT_EQ(document.addTeam(zk::test::namedTeam("T31")), 0);
    EXPECT_EQ(document.teamCount(), MaxTeams);
}

// Records after the 30th team, which no program reads, stay while there
// are 30 teams, and go with the first team removed.
TEST(BytePreservation, RecordsAfterTheThirtiethTeamStayUntilATeamIsRemoved) {
    std::vector<TeamRecord> teams;
    for (int i = 1; i <= MaxTeams + 2; ++i) teams.push_back(zk::test::namedTeam("T" + std::to_string(i)));
    std::vector<std::uint8_t> bytes = zk::test::dataFileBytes(zk::test::plainCompetitionRecord(), teams);
    bytes.push_back(0xAB);  // an incomplete record at the very end
    std::optional<DataDocument> document = DataDocument::fromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(document);
    EXPECT_EQ(document->teamCount(), MaxTeams);
    std::vector<std::uint8_t> kept = document->bytes();
    ASSERT_EQ(kept.size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.end() - 2 * RecordSize - 1, bytes.end(), kept.end() - 2 * RecordSize - 1));
    document->removeTeam(1);
    EXPECT_EQ(document->bytes().size(), MaxTeams * RecordSize);
}

TEST(BytePreservation, ANewCompetitionHoldsTheFreshRecord0) {
    zk::test::TempDir dir;
    DataStore store(dir.path());
    EXPECT_EQ(store.open().outcome, OpenOutcome::NoDataFile);
    EXPECT_TRUE(store.unsavedChanges());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(store.dataFilePath())));  // nothing written yet
    const SaveResult saved = store.save();
    ASSERT_TRUE(saved.ok()) << saved.detail;
    const std::vector<std::uint8_t> bytes = readBytes(dir.path() + "15korvex.dat");
    ASSERT_EQ(bytes.size(), RecordSize);
    using namespace layout;
    std::vector<std::uint8_t> expected(RecordSize, 0);
    // Day names and terrain "-"; every day's times "00:00:00", completed 1;
    // the four maxima 25 (exponent 129 + 4, fraction .5625 = 0x48 at the
    // top): 85 00 00 00 00 48.
    for (int k = 1; k <= PersonSlots; ++k) {
        expected[personAt(k)] = 1;
        expected[personAt(k) + 1] = '-';
    }
    for (int d = 1; d <= Days; ++d) {
        for (std::size_t at : {StartTimeAt, FinishTimeAt, WaitTimeAt, RunTimeAt}) {
            const std::string zero = "\x08" "00:00:00";
            std::copy(zero.begin(), zero.end(), expected.begin() + static_cast<std::ptrdiff_t>(dayAt(d) + at));
        }
        expected[dayAt(d) + CompletedAt] = 1;
        for (std::size_t at : {TimePointsAt, TasksPointsAt, TestPointsAt, CapturePointsAt}) {
            expected[scoreAt(d) + at] = 0x85;
            expected[scoreAt(d) + at + 5] = 0x48;
        }
    }
    EXPECT_EQ(bytes, expected);
    const zk::test::ProgramRun check =
        zk::test::runProgramCapturing(zk::test::builtProgram("zerkam15-datafile"), {"check", dir.path() + "15korvex.dat"});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

}  // namespace
}  // namespace zk::entry
