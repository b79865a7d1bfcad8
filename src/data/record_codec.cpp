// The 511-byte records, field by field at the offsets of the record layout.
// Every field is
// read from and written to its own slice of the record, so a damaged record
// can give odd values but never a read or write outside its field.

#include <cstddef>
#include <cstdint>

#include "data/record_layout.h"
#include "data/records.h"

namespace zk {
namespace {

using namespace layout;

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
    e.startTime.decode(p + StartTimeAt);
    e.finishTime.decode(p + FinishTimeAt);
    e.waitTime.decode(p + WaitTimeAt);
    e.runTime.decode(p + RunTimeAt);
    e.runSeconds = readLongint(p + RunSecondsAt);
    e.tasksResult = readWord(p + TasksResultAt);
    e.testResult = readWord(p + TestResultAt);
    e.captureResult = readWord(p + CaptureResultAt);
    e.vetel = p[VetelAt];
    e.dayPlace = p[DayPlaceAt];
    e.completed = p[CompletedAt];
    e.disqualified = p[DisqualifiedAt];
}

void encodeDay(const DayEntry& e, std::uint8_t* p) {
    e.startTime.encode(p + StartTimeAt);
    e.finishTime.encode(p + FinishTimeAt);
    e.waitTime.encode(p + WaitTimeAt);
    e.runTime.encode(p + RunTimeAt);
    writeLongint(p + RunSecondsAt, e.runSeconds);
    writeWord(p + TasksResultAt, e.tasksResult);
    writeWord(p + TestResultAt, e.testResult);
    writeWord(p + CaptureResultAt, e.captureResult);
    p[VetelAt] = e.vetel;
    p[DayPlaceAt] = e.dayPlace;
    p[CompletedAt] = e.completed;
    p[DisqualifiedAt] = e.disqualified;
}

void decodeScore(const std::uint8_t* p, DayScore& s) {
    s.timePoints = Real6::fromBytes(p + TimePointsAt);
    s.tasksPoints = Real6::fromBytes(p + TasksPointsAt);
    s.testPoints = Real6::fromBytes(p + TestPointsAt);
    s.capturePoints = Real6::fromBytes(p + CapturePointsAt);
    s.dayPoints = Real6::fromBytes(p + DayPointsAt);
}

void encodeScore(const DayScore& s, std::uint8_t* p) {
    s.timePoints.encode(p + TimePointsAt);
    s.tasksPoints.encode(p + TasksPointsAt);
    s.testPoints.encode(p + TestPointsAt);
    s.capturePoints.encode(p + CapturePointsAt);
    s.dayPoints.encode(p + DayPointsAt);
}

}  // namespace

void decodeRecord(const std::uint8_t* bytes, TeamRecord& record) {
    record.teamName.decode(bytes + TeamNameAt);
    for (int k = 1; k <= PersonSlots; ++k) record.persons[k].decode(bytes + personAt(k));
    for (int d = 1; d <= Days; ++d) {
        decodeDay(bytes + dayAt(d), record.days[d]);
        decodeScore(bytes + scoreAt(d), record.scores[d]);
    }
    record.frameGameResult = readWord(bytes + FrameGameResultAt);
    record.frameGamePoints = Real6::fromBytes(bytes + FrameGamePointsAt);
    record.totalPoints = Real6::fromBytes(bytes + TotalPointsAt);
    record.overallPlace = bytes[OverallPlaceAt];
}

void encodeRecord(const TeamRecord& record, std::uint8_t* bytes) {
    record.teamName.encode(bytes + TeamNameAt);
    for (int k = 1; k <= PersonSlots; ++k) record.persons[k].encode(bytes + personAt(k));
    for (int d = 1; d <= Days; ++d) {
        encodeDay(record.days[d], bytes + dayAt(d));
        encodeScore(record.scores[d], bytes + scoreAt(d));
    }
    writeWord(bytes + FrameGameResultAt, record.frameGameResult);
    record.frameGamePoints.encode(bytes + FrameGamePointsAt);
    record.totalPoints.encode(bytes + TotalPointsAt);
    bytes[OverallPlaceAt] = record.overallPlace;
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
