// The field table tiles the record: every byte belongs to exactly one
// field, in file order, and the derived ones are those the scoring writes.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/records.h"
#include "entry/record_fields.h"

namespace zk::entry {
namespace {

TEST(RecordFields, TileTheRecordInFileOrder) {
    std::size_t next = 0;
    for (const RecordField& field : recordFields()) {
        EXPECT_EQ(field.at, next) << field.name;
        next = field.at + field.width;
    }
    EXPECT_EQ(next, RecordSize);
}

TEST(RecordFields, DerivedAreTheComputedOnes) {
    // Per day: runTime, runSeconds, dayPlace and the five scores (8 x 4);
    // then frameGamePoints, totalPoints and overallPlace.
    std::multiset<std::string> derived;
    for (const RecordField& field : recordFields()) {
        if (field.derived) derived.insert(field.name);
    }
    EXPECT_EQ(derived.size(), 8u * 4u + 3u);
    for (const char* name : {"runTime", "runSeconds", "dayPlace", "scores.timePoints", "scores.tasksPoints",
                             "scores.testPoints", "scores.capturePoints", "scores.dayPoints"}) {
        EXPECT_EQ(derived.count(name), 4u) << name;
    }
    for (const char* name : {"frameGamePoints", "totalPoints", "overallPlace"}) EXPECT_EQ(derived.count(name), 1u) << name;
}

TEST(RecordFields, OffsetsOfTheLayout) {
    // Spot checks against the record layout: day 2's runTime at
    // 176 + 50 + 27, day 4's dayPoints at 376 + 90 + 24.
    bool sawRunTime2 = false, sawDayPoints4 = false;
    for (const RecordField& field : recordFields()) {
        if (field.day == 2 && std::string(field.name) == "runTime") sawRunTime2 = field.at == 253 && field.width == 9;
        if (field.day == 4 && std::string(field.name) == "scores.dayPoints") sawDayPoints4 = field.at == 490;
    }
    EXPECT_TRUE(sawRunTime2);
    EXPECT_TRUE(sawDayPoints4);
}

}  // namespace
}  // namespace zk::entry
