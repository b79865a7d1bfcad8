// The 511-byte record layout, field by field at fixed offsets. Every field is
// read from and written to its own slice of the record, so a damaged record
// can give odd values but never a read or write outside its field.

#include <cstddef>
#include <cstdint>

#include "data/records.h"

namespace zk {
namespace {

constexpr std::size_t kPersonsAt = 21;
constexpr std::size_t kPersonStride = 31;
constexpr std::size_t kDaysAt = 176;
constexpr std::size_t kDayStride = 50;
constexpr std::size_t kScoresAt = 376;
constexpr std::size_t kScoreStride = 30;
constexpr std::size_t kFrameGameResultAt = 496;
constexpr std::size_t kFrameGamePointsAt = 498;
constexpr std::size_t kTotalPointsAt = 504;
constexpr std::size_t kOverallPlaceAt = 510;
static_assert(kOverallPlaceAt + 1 == RecordSize);
static_assert(kPersonsAt + kPersonStride * PersonSlots == kDaysAt);
static_assert(kDaysAt + kDayStride * Days == kScoresAt);
static_assert(kScoresAt + kScoreStride * Days == kFrameGameResultAt);

std::uint16_t readWord(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void writeWord(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
std::int32_t readLongint(const std::uint8_t* p) {
    std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                      (std::uint32_t{p[3]} << 24);
    return static_cast<std::int32_t>(u);
}
void writeLongint(std::uint8_t* p, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void decodeDay(const std::uint8_t* p, DayEntry& e) {
    e.startTime.decode(p + 0);
    e.finishTime.decode(p + 9);
    e.waitTime.decode(p + 18);
    e.runTime.decode(p + 27);
    e.runSeconds = readLongint(p + 36);
    e.tasksResult = readWord(p + 40);
    e.testResult = readWord(p + 42);
    e.captureResult = readWord(p + 44);
    e.vetel = p[46];
    e.dayPlace = p[47];
    e.completed = p[48];
    e.disqualified = p[49];
}

void encodeDay(const DayEntry& e, std::uint8_t* p) {
    e.startTime.encode(p + 0);
    e.finishTime.encode(p + 9);
    e.waitTime.encode(p + 18);
    e.runTime.encode(p + 27);
    writeLongint(p + 36, e.runSeconds);
    writeWord(p + 40, e.tasksResult);
    writeWord(p + 42, e.testResult);
    writeWord(p + 44, e.captureResult);
    p[46] = e.vetel;
    p[47] = e.dayPlace;
    p[48] = e.completed;
    p[49] = e.disqualified;
}

void decodeScore(const std::uint8_t* p, DayScore& s) {
    s.timePoints = Real6::fromBytes(p + 0);
    s.tasksPoints = Real6::fromBytes(p + 6);
    s.testPoints = Real6::fromBytes(p + 12);
    s.capturePoints = Real6::fromBytes(p + 18);
    s.dayPoints = Real6::fromBytes(p + 24);
}

void encodeScore(const DayScore& s, std::uint8_t* p) {
    s.timePoints.encode(p + 0);
    s.tasksPoints.encode(p + 6);
    s.testPoints.encode(p + 12);
    s.capturePoints.encode(p + 18);
    s.dayPoints.encode(p + 24);
}

}  // namespace

void decodeRecord(const std::uint8_t* bytes, TeamRecord& record) {
    record.teamName.decode(bytes);
    for (int k = 1; k <= PersonSlots; ++k) {
        record.persons[k].decode(bytes + kPersonsAt + kPersonStride * static_cast<std::size_t>(k - 1));
    }
    for (int d = 1; d <= Days; ++d) {
        decodeDay(bytes + kDaysAt + kDayStride * static_cast<std::size_t>(d - 1), record.days[d]);
        decodeScore(bytes + kScoresAt + kScoreStride * static_cast<std::size_t>(d - 1), record.scores[d]);
    }
    record.frameGameResult = readWord(bytes + kFrameGameResultAt);
    record.frameGamePoints = Real6::fromBytes(bytes + kFrameGamePointsAt);
    record.totalPoints = Real6::fromBytes(bytes + kTotalPointsAt);
    record.overallPlace = bytes[kOverallPlaceAt];
}

void encodeRecord(const TeamRecord& record, std::uint8_t* bytes) {
    record.teamName.encode(bytes);
    for (int k = 1; k <= PersonSlots; ++k) {
        record.persons[k].encode(bytes + kPersonsAt + kPersonStride * static_cast<std::size_t>(k - 1));
    }
    for (int d = 1; d <= Days; ++d) {
        encodeDay(record.days[d], bytes + kDaysAt + kDayStride * static_cast<std::size_t>(d - 1));
        encodeScore(record.scores[d], bytes + kScoresAt + kScoreStride * static_cast<std::size_t>(d - 1));
    }
    writeWord(bytes + kFrameGameResultAt, record.frameGameResult);
    record.frameGamePoints.encode(bytes + kFrameGamePointsAt);
    record.totalPoints.encode(bytes + kTotalPointsAt);
    bytes[kOverallPlaceAt] = record.overallPlace;
}

}  // namespace zk

namespace zk {

TeamRecord decodeRecord(const RecordBytes& bytes) {
    TeamRecord record;
    decodeRecord(bytes.data(), record);
    return record;
}

RecordBytes encodeRecord(const TeamRecord& record) {
    RecordBytes bytes{};
    encodeRecord(record, bytes.data());
    return bytes;
}

}  // namespace zk
