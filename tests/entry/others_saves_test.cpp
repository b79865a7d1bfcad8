// What a store sees of the other stations' saves while its judge works:
// a look at the file (true once for each save of another program, never
// for its own), the file as the other saved it (the document held left as
// it is), a team found again in it after teams before it were removed,
// and the count of the other stations that saved, which the menus' own
// re-reading does not start again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/data_store.h"
#include "store_fixtures.h"
#include "support/data_files.h"
#include "text/cp852.h"

namespace zk::entry {
namespace {

struct TwoStations : ::testing::Test {
    zk::test::TempDir dir;
    DataStore a{dir.path()}, b{dir.path()};
    void SetUp() override {
        test::writeThreeTeams(dir);
        a.setStation("bíró-A");
        b.setStation("bíró-B");
        ASSERT_TRUE(a.open().ok());
        ASSERT_TRUE(b.open().ok());
    }
};

TEST_F(TwoStations, ALookSeesEachSaveOfAnotherStationOnce) {
    EXPECT_FALSE(a.othersSavedSinceLook());
    b.document().team(2).days[1].startTime = "09:00:00";
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    EXPECT_TRUE(a.othersSavedSinceLook());
    EXPECT_FALSE(a.othersSavedSinceLook()) << "the same save seen twice";
    b.document().team(2).days[1].tasksResult = 4;
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    EXPECT_TRUE(a.othersSavedSinceLook());
    // Its own save is no news to a store.
    a.refresh();
    a.document().team(1).days[3].testResult = 2;
    ASSERT_TRUE(a.save(test::quickSave()).ok());
    EXPECT_FALSE(a.othersSavedSinceLook());
    EXPECT_TRUE(b.othersSavedSinceLook());
}

TEST_F(TwoStations, AFileWrittenPastTheJournalIsNoSaveToTake) {
    // Some other program's bytes, the journal knowing nothing of them: a
    // save would refuse to merge onto them, and an open form takes nothing.
    std::vector<std::uint8_t> bytes = test::readBytes(a.dataFilePath());
    bytes[5] ^= 0x20;
    test::writeBytes(a.dataFilePath(), bytes);
    EXPECT_FALSE(a.othersSavedSinceLook());
    EXPECT_FALSE(a.savedByOthers().has_value());
    EXPECT_FALSE(a.refresh());
}

TEST_F(TwoStations, TheOthersSaveIsReadWithoutTouchingTheDocumentHeld) {
    const std::string startAsRead(a.document().team(1).days[1].startTime.view());
    ASSERT_NE(startAsRead, "09:30:00");
    a.document().team(1).days[1].vetel = 3;  // unsaved here
    b.document().team(1).days[1].startTime = "09:30:00";
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    const std::optional<DataDocument> now = a.savedByOthers();
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(std::string(now->team(1).days[1].startTime.view()), "09:30:00");
    EXPECT_EQ(now->team(1).days[1].vetel, 0);
    EXPECT_EQ(std::string(a.document().team(1).days[1].startTime.view()), startAsRead);
    EXPECT_EQ(a.document().team(1).days[1].vetel, 3);
    // Nothing unsaved may be dropped by the menus' re-reading.
    EXPECT_FALSE(a.refresh());
}

TEST_F(TwoStations, ATeamIsFoundAgainAfterTheTeamsBeforeItWereRemoved) {
    b.document().removeTeam(1);
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    const std::optional<DataDocument> now = a.savedByOthers();
    ASSERT_TRUE(now.has_value());
    ASSERT_EQ(now->teamCount(), 2);
    EXPECT_EQ(a.teamInSaved(*now, 1), 0) << "Sas removed there";
    EXPECT_EQ(a.teamInSaved(*now, 2), 1) << "Rigó";
    EXPECT_EQ(a.teamInSaved(*now, 3), 2) << "Holló";
    // A team added here and never saved is in no file.
    const int added = a.document().addTeam(zk::test::namedTeam("Fecske"));
    EXPECT_EQ(a.teamInSaved(*now, added), 0);
}

TEST_F(TwoStations, TheOtherStationsAreCountedFromTheOpeningOrTheLastOwnSave) {
    DataStore c(dir.path());
    c.setStation("bíró-C");
    ASSERT_TRUE(c.open().ok());
    EXPECT_EQ(a.otherStationsSinceRead(), 0);
    b.document().team(2).days[1].tasksResult = 1;
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    EXPECT_EQ(a.otherStationsSinceRead(), 1);
    // Seen by the menus: the file read again, the count going on.
    ASSERT_TRUE(a.refresh());
    EXPECT_EQ(a.otherStationsSinceRead(), 1);
    ASSERT_TRUE(c.refresh());
    c.document().team(3).days[1].tasksResult = 2;
    ASSERT_TRUE(c.save(test::quickSave()).ok());
    b.refresh();
    b.document().team(2).days[2].tasksResult = 3;
    ASSERT_TRUE(b.save(test::quickSave()).ok());
    EXPECT_EQ(a.otherStationsSinceRead(), 2) << "bíró-B twice and bíró-C once: two stations";
    // Its own save starts the count again.
    ASSERT_TRUE(a.refresh());
    a.document().team(1).days[1].tasksResult = 5;
    ASSERT_TRUE(a.save(test::quickSave()).ok());
    EXPECT_EQ(a.otherStationsSinceRead(), 0);
}

}  // namespace
}  // namespace zk::entry
