#pragma once
// The fields of a 511-byte record, once: for each its name, where it lies,
// how wide it is, what kind of value it holds and whether the judges type
// it (raw) or the scoring computes it (derived). The codec, the data file
// tool's JSON, the entry program's comparison of the bytes and its copy of
// the derived fields are all made from forEachRecordField, so a field
// cannot be read at one offset and written at another, or named two ways.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/record_layout.h"
#include "data/records.h"

namespace zk {

enum class FieldKind : std::uint8_t {
    Text,      // a counted string: its length byte, then its capacity of characters
    TimeText,  // a counted string of 8, a clock time or a duration "hh:mm:ss"
    Real6,     // the six bytes of a Real6
    Byte,      // unsigned, 8 bits
    Flag,      // one byte, nonzero meaning yes
    Word,      // unsigned, 16 bits, little-endian
    Longint,   // signed, 32 bits, little-endian
};

// In a team record. Record 0 has the same shape; there every field is what
// the basic data hold, and its derived fields are never computed.
enum class FieldOrigin : std::uint8_t {
    Raw,      // typed by the judges
    Derived,  // computed by the scoring from the raw ones, stored so that every reader sees the same
};

// The part of the record a field belongs to: the record itself, one of its
// persons (or record 0's day names and terrain), days or scores.
enum class FieldPart : std::uint8_t { Record, Persons, Days, Scores };

struct RecordField {
    std::string_view name;  // "teamName", "persons", "startTime", "dayPoints", ... as in the records
    FieldPart part = FieldPart::Record;
    int index = 0;          // 1.. in persons, days and scores; 0 in the record itself
    std::size_t at = 0;     // the offset in the record
    std::size_t width = 0;  // in bytes
    FieldKind kind = FieldKind::Byte;
    FieldOrigin origin = FieldOrigin::Raw;

    constexpr bool derived() const { return origin == FieldOrigin::Derived; }
};

// 1 team name, 5 persons, 12 fields in each of 4 days, 5 in each of 4 day
// scores, and the frame game result and points, the total and the place.
inline constexpr std::size_t RecordFieldCount = 1 + PersonSlots + 12 * Days + 5 * Days + 4;

// Calls visit(field, member...) for every field of the records in file
// order, member being the field's value in each of records (none, one, or
// several records side by side: TeamRecord or const TeamRecord). The one
// list of the fields.
template <typename Visit, typename... Records>
constexpr void forEachRecordField(Visit&& visit, Records&... records) {
    using namespace layout;
    using K = FieldKind;
    constexpr auto Raw = FieldOrigin::Raw;
    constexpr auto Derived = FieldOrigin::Derived;
    constexpr std::size_t TimeWidth = 1 + TimeCapacity;
    using P = FieldPart;

    visit(RecordField{"teamName", P::Record, 0, TeamNameAt, 1 + TeamNameCapacity, K::Text, Raw}, records.teamName...);
    for (int k = 1; k <= PersonSlots; ++k) {
        [[maybe_unused]] const auto s = static_cast<std::size_t>(k);
        visit(RecordField{"persons", P::Persons, k, personAt(k), 1 + PersonCapacity, K::Text, Raw}, records.persons[s]...);
    }
    for (int d = 1; d <= Days; ++d) {
        [[maybe_unused]] const auto s = static_cast<std::size_t>(d);
        const std::size_t at = dayAt(d);
        const auto field = [d, at](std::string_view name, std::size_t offset, std::size_t width, FieldKind kind,
                                   FieldOrigin origin) {
            return RecordField{name, P::Days, d, at + offset, width, kind, origin};
        };
        visit(field("startTime", StartTimeAt, TimeWidth, K::TimeText, Raw), records.days[s].startTime...);
        visit(field("finishTime", FinishTimeAt, TimeWidth, K::TimeText, Raw), records.days[s].finishTime...);
        visit(field("waitTime", WaitTimeAt, TimeWidth, K::TimeText, Raw), records.days[s].waitTime...);
        visit(field("runTime", RunTimeAt, TimeWidth, K::TimeText, Derived), records.days[s].runTime...);
        visit(field("runSeconds", RunSecondsAt, 4, K::Longint, Derived), records.days[s].runSeconds...);
        visit(field("tasksResult", TasksResultAt, 2, K::Word, Raw), records.days[s].tasksResult...);
        visit(field("testResult", TestResultAt, 2, K::Word, Raw), records.days[s].testResult...);
        visit(field("captureResult", CaptureResultAt, 2, K::Word, Raw), records.days[s].captureResult...);
        visit(field("vetel", VetelAt, 1, K::Byte, Raw), records.days[s].vetel...);
        visit(field("dayPlace", DayPlaceAt, 1, K::Byte, Derived), records.days[s].dayPlace...);
        visit(field("completed", CompletedAt, 1, K::Flag, Raw), records.days[s].completed...);
        visit(field("disqualified", DisqualifiedAt, 1, K::Flag, Raw), records.days[s].disqualified...);
    }
    for (int d = 1; d <= Days; ++d) {
        [[maybe_unused]] const auto s = static_cast<std::size_t>(d);
        const std::size_t at = scoreAt(d);
        const auto field = [d, at](std::string_view name, std::size_t offset) {
            return RecordField{name, P::Scores, d, at + offset, 6, K::Real6, FieldOrigin::Derived};
        };
        visit(field("timePoints", TimePointsAt), records.scores[s].timePoints...);
        visit(field("tasksPoints", TasksPointsAt), records.scores[s].tasksPoints...);
        visit(field("testPoints", TestPointsAt), records.scores[s].testPoints...);
        visit(field("capturePoints", CapturePointsAt), records.scores[s].capturePoints...);
        visit(field("dayPoints", DayPointsAt), records.scores[s].dayPoints...);
    }
    visit(RecordField{"frameGameResult", P::Record, 0, FrameGameResultAt, 2, K::Word, Raw}, records.frameGameResult...);
    visit(RecordField{"frameGamePoints", P::Record, 0, FrameGamePointsAt, 6, K::Real6, Derived},
          records.frameGamePoints...);
    visit(RecordField{"totalPoints", P::Record, 0, TotalPointsAt, 6, K::Real6, Derived}, records.totalPoints...);
    visit(RecordField{"overallPlace", P::Record, 0, OverallPlaceAt, 1, K::Byte, Derived}, records.overallPlace...);
}

// The same list as a table, in file order.
inline constexpr std::array<RecordField, RecordFieldCount> RecordFields = [] {
    std::array<RecordField, RecordFieldCount> table{};
    std::size_t next = 0;
    forEachRecordField([&](const RecordField& field) { table[next++] = field; });
    return table;
}();

// "teamName", "persons[3]", "day 2 runTime", "day 4 scores.dayPoints": a
// field of a record as a comparison of two files names it.
std::string fieldLabel(const RecordField& field);

// Copies every derived field of from to to; the raw ones stay.
void copyDerivedFields(const TeamRecord& from, TeamRecord& to);

}  // namespace zk
