// The record layout: every field at its offset, little-endian, and the round
// trip between bytes and records.

#include <gtest/gtest.h>

#include <cstdint>

#include "data/records.h"
#include "support/real6_values.h"

namespace zk {
namespace {

// A record whose every field holds a value of its own.
TeamRecord distinctRecord() {
    TeamRecord r = freshTeamRecord();
    r.teamName = "AB";
    for (int k = 1; k <= PersonSlots; ++k) r.persons[k] = std::string(static_cast<std::size_t>(k), static_cast<char>('a' + k));
    for (int d = 1; d <= Days; ++d) {
        DayEntry& e = r.days[d];
        e.startTime = "0" + std::to_string(d) + ":00:00";
        e.finishTime = "1" + std::to_string(d) + ":30:00";
        e.waitTime = "00:0" + std::to_string(d) + ":00";
        e.runTime = "0" + std::to_string(d) + ":29:59";
        e.runSeconds = 0x00123450 + d;
        e.tasksResult = static_cast<std::uint16_t>(0x1100 + d);
        e.testResult = static_cast<std::uint16_t>(0x2200 + d);
        e.captureResult = static_cast<std::uint16_t>(0x3300 + d);
        e.vetel = static_cast<std::uint8_t>(0x40 + d);
        e.dayPlace = static_cast<std::uint8_t>(0x50 + d);
        e.completed = static_cast<std::uint8_t>(d % 2);
        e.disqualified = static_cast<std::uint8_t>(0x60 + d);
        r.scores[d].timePoints = zk::test::points(1.0L);
        r.scores[d].tasksPoints = zk::test::points(100.0L);
        r.scores[d].testPoints = zk::test::points(-1.0L);
        r.scores[d].capturePoints = zk::test::points(0.5L);
        r.scores[d].dayPoints = zk::test::points(d);
    }
    r.frameGameResult = 0xBEEF;
    r.frameGamePoints = zk::test::points(100.0L);
    r.totalPoints = zk::test::points(1.5L);
    r.overallPlace = 0xA7;
    return r;
}

struct ByteAt {
    std::size_t offset;
    std::uint8_t value;
    const char* what;
};

TEST(RecordCodec, EncodesEveryFieldAtItsOffset) {
    const RecordBytes b = encodeRecord(distinctRecord());
    const ByteAt expected[] = {
        {0, 2, "teamName length"}, {1, 'A', "teamName 1"}, {2, 'B', "teamName 2"}, {3, 0, "teamName unused"},
        {21, 1, "persons[1] length"}, {22, 'b', "persons[1] text"},
        {52, 2, "persons[2] length"}, {53, 'c', "persons[2] text"}, {54, 'c', "persons[2] text"},
        {145, 5, "persons[5] length"}, {146, 'f', "persons[5] text"}, {150, 'f', "persons[5] last"},
        {176, 8, "days[1].startTime length"}, {177, '0', "days[1].startTime"}, {178, '1', "days[1].startTime"},
        {185, 8, "days[1].finishTime length"}, {186, '1', "days[1].finishTime"},
        {194, 8, "days[1].waitTime length"}, {199, '1', "days[1].waitTime minutes"},
        {203, 8, "days[1].runTime length"}, {210, '5', "days[1].runTime"}, {211, '9', "days[1].runTime last"},
        {212, 0x51, "days[1].runSeconds byte 0"}, {213, 0x34, "days[1].runSeconds byte 1"},
        {214, 0x12, "days[1].runSeconds byte 2"}, {215, 0x00, "days[1].runSeconds byte 3"},
        {216, 0x01, "days[1].tasksResult low"}, {217, 0x11, "days[1].tasksResult high"},
        {218, 0x01, "days[1].testResult low"}, {219, 0x22, "days[1].testResult high"},
        {220, 0x01, "days[1].captureResult low"}, {221, 0x33, "days[1].captureResult high"},
        {222, 0x41, "days[1].vetel"}, {223, 0x51, "days[1].dayPlace"},
        {224, 1, "days[1].completed"}, {225, 0x61, "days[1].disqualified"},
        {226, 8, "days[2].startTime length"}, {262, 0x52, "days[2].runSeconds byte 0"},
        {272, 0x42, "days[2].vetel"}, {274, 0, "days[2].completed"},
        {326, 8, "days[4].startTime length"}, {372, 0x44, "days[4].vetel"}, {375, 0x64, "days[4].disqualified"},
        {376, 0x81, "scores[1].timePoints exponent"}, {381, 0x00, "scores[1].timePoints byte 5"},
        {382, 0x87, "scores[1].tasksPoints exponent"}, {387, 0x48, "scores[1].tasksPoints byte 5"},
        {388, 0x81, "scores[1].testPoints exponent"}, {393, 0x80, "scores[1].testPoints sign"},
        {394, 0x80, "scores[1].capturePoints exponent"},
        {400, 0x81, "scores[1].dayPoints = 1"}, {430, 0x82, "scores[2].dayPoints = 2"},
        {436, 0x81, "scores[3].timePoints exponent"}, {460, 0x82, "scores[3].dayPoints = 3 exponent"},
        {465, 0x40, "scores[3].dayPoints = 3 fraction"}, {490, 0x83, "scores[4].dayPoints = 4"},
        {496, 0xEF, "frameGameResult low"}, {497, 0xBE, "frameGameResult high"},
        {498, 0x87, "frameGamePoints exponent"}, {503, 0x48, "frameGamePoints byte 5"},
        {504, 0x81, "totalPoints exponent"}, {509, 0x40, "totalPoints byte 5"},
        {510, 0xA7, "overallPlace"},
    };
    for (const auto& e : expected) EXPECT_EQ(int{b[e.offset]}, int{e.value}) << e.what << " at " << e.offset;
}

TEST(RecordCodec, DecodesFieldsFromTheirOffsets) {
    RecordBytes b{};
    b[0] = 3;
    b[1] = 'X';
    b[2] = 'Y';
    b[3] = 'Z';
    b[114] = 1;  // persons[4]
    b[115] = '-';
    const std::size_t day3 = 176 + 100;
    b[day3 + 36] = 0xFF;  // runSeconds -1: all four bytes set
    b[day3 + 37] = 0xFF;
    b[day3 + 38] = 0xFF;
    b[day3 + 39] = 0xFF;
    b[day3 + 44] = 0x34;  // captureResult 0x1234
    b[day3 + 45] = 0x12;
    b[day3 + 46] = 3;
    b[day3 + 48] = 0;
    const std::size_t score2 = 376 + 30;
    b[score2 + 18] = 0x87;  // capturePoints 100
    b[score2 + 23] = 0x48;
    b[496] = 0x10;
    b[497] = 0x27;  // 10000
    b[510] = 7;

    const TeamRecord r = decodeRecord(b);
    EXPECT_EQ(r.teamName.view(), "XYZ");
    EXPECT_EQ(r.persons[4].view(), "-");
    EXPECT_EQ(r.persons[1].view(), "");
    EXPECT_EQ(r.days[3].runSeconds, -1);
    EXPECT_EQ(r.days[3].captureResult, 0x1234);
    EXPECT_EQ(r.days[3].vetel, 3);
    EXPECT_EQ(r.days[3].completed, 0);
    EXPECT_EQ(r.days[2].runSeconds, 0);
    EXPECT_EQ(r.scores[2].capturePoints.value(), 100.0L);
    EXPECT_EQ(r.scores[2].testPoints.value(), 0.0L);
    EXPECT_EQ(r.frameGameResult, 10000);
    EXPECT_EQ(r.overallPlace, 7);
}

TEST(RecordCodec, LengthBytesAboveTheCapacityAreCut) {
    RecordBytes b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = 'q';
    b[0] = 255;        // teamName: capacity 20
    b[21] = 31;        // persons[1]: capacity 30
    b[176] = 9;        // days[1].startTime: capacity 8
    b[176 + 27] = 200; // days[1].runTime
    const TeamRecord r = decodeRecord(b);
    EXPECT_EQ(r.teamName.size(), 20u);
    EXPECT_EQ(r.teamName.view(), std::string(20, 'q'));
    EXPECT_EQ(r.persons[1].size(), 30u);
    EXPECT_EQ(r.days[1].startTime.view(), std::string(8, 'q'));
    EXPECT_EQ(r.days[1].runTime.size(), 8u);
    // The cut text does not run into the next field: persons[1] starts with
    // its own length byte at 21, which is not text of the name.
    EXPECT_EQ(r.teamName.view().find('\x1F'), std::string_view::npos);
}

TEST(RecordCodec, BytesWithZeroUnusedTextSurviveTheRoundTrip) {
    std::uint64_t state = 12345;
    auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint8_t>(state >> 56);
    };
    const std::size_t textFields[][2] = {{0, 20}, {21, 30}, {52, 30}, {83, 30}, {114, 30}, {145, 30}};
    for (int round = 0; round < 200; ++round) {
        RecordBytes b{};
        for (auto& byte : b) byte = next();
        auto tidyText = [&](std::size_t at, std::size_t capacity) {
            std::size_t length = b[at] % (capacity + 1);
            b[at] = static_cast<std::uint8_t>(length);
            for (std::size_t i = length; i < capacity; ++i) b[at + 1 + i] = 0;
        };
        for (const auto& f : textFields) tidyText(f[0], f[1]);
        for (std::size_t d = 0; d < 4; ++d) {
            for (std::size_t t = 0; t < 4; ++t) tidyText(176 + 50 * d + 9 * t, 8);
        }
        ASSERT_EQ(encodeRecord(decodeRecord(b)), b) << "round " << round;
    }
}

TEST(RecordCodec, RecordsSurviveTheRoundTrip) {
    const TeamRecord r = distinctRecord();
    const TeamRecord back = decodeRecord(encodeRecord(r));
    EXPECT_EQ(encodeRecord(back), encodeRecord(r));
    EXPECT_EQ(back.teamName.view(), "AB");
    EXPECT_EQ(back.days[4].runSeconds, 0x00123454);
    EXPECT_EQ(back.scores[4].dayPoints.value(), 4.0L);
}

TEST(FreshRecord, HasTheFreshContents) {
    const RecordBytes b = encodeRecord(freshTeamRecord());
    EXPECT_EQ(b[0], 0) << "empty name";
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(b[21 + 31 * k], 1) << "slot " << k + 1;
        EXPECT_EQ(b[22 + 31 * k], '-') << "slot " << k + 1;
    }
    for (std::size_t d = 0; d < 4; ++d) {
        const std::size_t at = 176 + 50 * d;
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at + 9 * t + 1]), 8), "00:00:00");
            EXPECT_EQ(b[at + 9 * t], 8);
        }
        for (std::size_t i = 36; i <= 47; ++i) EXPECT_EQ(b[at + i], 0) << "day " << d + 1 << " byte " << i;
        EXPECT_EQ(b[at + 48], 1) << "completed";
        EXPECT_EQ(b[at + 49], 0) << "disqualified";
    }
    for (std::size_t i = 376; i < 511; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;

    TeamRecord dirty = decodeRecord(RecordBytes{});
    initTeamRecord(dirty);
    EXPECT_EQ(encodeRecord(dirty), b);
}

}  // namespace
}  // namespace zk
