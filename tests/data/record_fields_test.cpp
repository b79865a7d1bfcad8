// The field table against the record layout: a few fields where the layout
// puts them, every byte of the 511 in exactly one field, in file order, and
// the derived fields those the scoring writes. The codec made from the
// table reads each field at its offset and writes it there.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "data/record_fields.h"
#include "data/records.h"

namespace zk {
namespace {

const RecordField* findField(FieldPart part, int index, std::string_view name) {
    for (const RecordField& field : RecordFields) {
        if (field.part == part && field.index == index && field.name == name) return &field;
    }
    return nullptr;
}

struct LaidOut {
    FieldPart part;
    int index;
    const char* name;
    std::size_t at;
    std::size_t width;
    FieldKind kind;
    FieldOrigin origin;
};

// Offsets worked from the layout: persons[k] at 21 + 31 (k - 1), days[d]
// at 176 + 50 (d - 1), scores[d] at 376 + 30 (d - 1), then the offset in
// the day entry or day score.
const LaidOut kLayout[] = {
    {FieldPart::Record, 0, "teamName", 0, 21, FieldKind::Text, FieldOrigin::Raw},
    {FieldPart::Persons, 1, "persons", 21, 31, FieldKind::Text, FieldOrigin::Raw},
    {FieldPart::Persons, 5, "persons", 145, 31, FieldKind::Text, FieldOrigin::Raw},
    {FieldPart::Days, 1, "startTime", 176, 9, FieldKind::TimeText, FieldOrigin::Raw},
    {FieldPart::Days, 2, "runTime", 253, 9, FieldKind::TimeText, FieldOrigin::Derived},
    {FieldPart::Days, 2, "runSeconds", 262, 4, FieldKind::Longint, FieldOrigin::Derived},
    {FieldPart::Days, 3, "captureResult", 320, 2, FieldKind::Word, FieldOrigin::Raw},
    {FieldPart::Days, 4, "vetel", 372, 1, FieldKind::Byte, FieldOrigin::Raw},
    {FieldPart::Days, 4, "dayPlace", 373, 1, FieldKind::Byte, FieldOrigin::Derived},
    {FieldPart::Days, 4, "completed", 374, 1, FieldKind::Flag, FieldOrigin::Raw},
    {FieldPart::Days, 4, "disqualified", 375, 1, FieldKind::Flag, FieldOrigin::Raw},
    {FieldPart::Scores, 1, "timePoints", 376, 6, FieldKind::Real6, FieldOrigin::Derived},
    {FieldPart::Scores, 3, "testPoints", 448, 6, FieldKind::Real6, FieldOrigin::Derived},
    {FieldPart::Scores, 4, "dayPoints", 490, 6, FieldKind::Real6, FieldOrigin::Derived},
    {FieldPart::Record, 0, "frameGameResult", 496, 2, FieldKind::Word, FieldOrigin::Raw},
    {FieldPart::Record, 0, "frameGamePoints", 498, 6, FieldKind::Real6, FieldOrigin::Derived},
    {FieldPart::Record, 0, "totalPoints", 504, 6, FieldKind::Real6, FieldOrigin::Derived},
    {FieldPart::Record, 0, "overallPlace", 510, 1, FieldKind::Byte, FieldOrigin::Derived},
};

TEST(RecordFieldTable, FieldsWhereTheLayoutPutsThem) {
    for (const LaidOut& expected : kLayout) {
        const RecordField* field = findField(expected.part, expected.index, expected.name);
        ASSERT_NE(field, nullptr) << expected.name << " " << expected.index;
        EXPECT_EQ(field->at, expected.at) << expected.name << " " << expected.index;
        EXPECT_EQ(field->width, expected.width) << expected.name;
        EXPECT_EQ(field->kind, expected.kind) << expected.name;
        EXPECT_EQ(field->origin, expected.origin) << expected.name;
    }
}

TEST(RecordFieldTable, TilesTheRecordInFileOrderWithoutOverlap) {
    std::array<int, RecordSize> owners{};
    std::size_t next = 0;
    for (const RecordField& field : RecordFields) {
        EXPECT_EQ(field.at, next) << fieldLabel(field);
        ASSERT_LE(field.at + field.width, RecordSize) << fieldLabel(field);
        for (std::size_t b = field.at; b < field.at + field.width; ++b) ++owners[b];
        next = field.at + field.width;
    }
    EXPECT_EQ(next, RecordSize);
    for (std::size_t b = 0; b < RecordSize; ++b) EXPECT_EQ(owners[b], 1) << "byte " << b;
}

TEST(RecordFieldTable, EachPartHoldsItsFields) {
    // 1 + 5 + 4 x 12 + 4 x 5 + 4 fields; 12 in each day entry (50 bytes),
    // 5 in each day score (30 bytes).
    EXPECT_EQ(RecordFields.size(), 78u);
    for (int d = 1; d <= Days; ++d) {
        std::size_t dayFields = 0, dayBytes = 0, scoreFields = 0, scoreBytes = 0;
        for (const RecordField& field : RecordFields) {
            if (field.index != d) continue;
            if (field.part == FieldPart::Days) {
                ++dayFields;
                dayBytes += field.width;
            } else if (field.part == FieldPart::Scores) {
                ++scoreFields;
                scoreBytes += field.width;
            }
        }
        EXPECT_EQ(dayFields, 12u);
        EXPECT_EQ(dayBytes, 50u);
        EXPECT_EQ(scoreFields, 5u);
        EXPECT_EQ(scoreBytes, 30u);
    }
}

TEST(RecordFieldTable, DerivedAreTheComputedOnes) {
    // Per day: runTime, runSeconds, dayPlace and the five scores (8 x 4);
    // then frameGamePoints, totalPoints and overallPlace.
    std::multiset<std::string> derived;
    for (const RecordField& field : RecordFields) {
        if (field.derived()) derived.insert(std::string(field.name));
    }
    EXPECT_EQ(derived.size(), 8u * 4u + 3u);
    for (const char* name :
         {"runTime", "runSeconds", "dayPlace", "timePoints", "tasksPoints", "testPoints", "capturePoints", "dayPoints"}) {
        EXPECT_EQ(derived.count(name), 4u) << name;
    }
    for (const char* name : {"frameGamePoints", "totalPoints", "overallPlace"}) EXPECT_EQ(derived.count(name), 1u) << name;
}

TEST(RecordFieldTable, Labels) {
    const struct {
        FieldPart part;
        int index;
        const char* name;
        const char* label;
    } cases[] = {
        {FieldPart::Record, 0, "teamName", "teamName"},
        {FieldPart::Persons, 3, "persons", "persons[3]"},
        {FieldPart::Days, 2, "runTime", "day 2 runTime"},
        {FieldPart::Scores, 4, "dayPoints", "day 4 scores.dayPoints"},
        {FieldPart::Record, 0, "overallPlace", "overallPlace"},
    };
    for (const auto& c : cases) {
        const RecordField* field = findField(c.part, c.index, c.name);
        ASSERT_NE(field, nullptr) << c.label;
        EXPECT_EQ(fieldLabel(*field), c.label);
    }
}

// A record of zeros but for one field's slice decodes into a record that
// differs from the zero one in that member alone, and encodes back to the
// same bytes.
TEST(RecordFieldTable, TheCodecReadsAndWritesEachFieldInItsSlice) {
    for (const RecordField& field : RecordFields) {
        RecordBytes bytes{};
        for (std::size_t b = field.at; b < field.at + field.width; ++b) bytes[b] = 0x05;
        // A text at its full length, so that every byte of it is kept.
        if (field.kind == FieldKind::Text || field.kind == FieldKind::TimeText) {
            bytes[field.at] = static_cast<std::uint8_t>(field.width - 1);
        }
        const TeamRecord decoded = decodeRecord(bytes);
        const TeamRecord zero = decodeRecord(RecordBytes{});
        int changedMembers = 0;
        forEachRecordField(
            [&](const RecordField& other, const auto& a, const auto& b) {
                if (!(a == b)) {
                    ++changedMembers;
                    EXPECT_EQ(other.at, field.at) << fieldLabel(field) << " changed " << fieldLabel(other);
                }
            },
            decoded, zero);
        EXPECT_EQ(changedMembers, 1) << fieldLabel(field);
        EXPECT_EQ(encodeRecord(decoded), bytes) << fieldLabel(field);
    }
}

TEST(RecordFieldTable, CopyDerivedFieldsLeavesTheRawOnes) {
    TeamRecord from = freshTeamRecord();
    from.teamName = "Sasok";
    from.days[2].startTime = "09:00:00";
    from.days[2].runTime = "01:30:00";
    from.days[2].runSeconds = 5400;
    from.days[3].dayPlace = 4;
    from.scores[1].dayPoints = Real6::fromExtended(Extended(70));
    from.totalPoints = Real6::fromExtended(Extended(250));
    from.overallPlace = 2;
    from.frameGameResult = 30;
    TeamRecord to = freshTeamRecord();
    to.teamName = "Baglyok";
    copyDerivedFields(from, to);
    EXPECT_EQ(to.teamName, "Baglyok");
    EXPECT_EQ(to.days[2].startTime, "00:00:00");
    EXPECT_EQ(to.frameGameResult, 0);
    EXPECT_EQ(to.days[2].runTime, "01:30:00");
    EXPECT_EQ(to.days[2].runSeconds, 5400);
    EXPECT_EQ(to.days[3].dayPlace, 4);
    EXPECT_EQ(to.scores[1].dayPoints, from.scores[1].dayPoints);
    EXPECT_EQ(to.totalPoints, from.totalPoints);
    EXPECT_EQ(to.overallPlace, 2);
}

}  // namespace
}  // namespace zk
