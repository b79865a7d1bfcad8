#pragma once
// Every field of a 511-byte record as a slice of its bytes, in file order,
// with its name and whether it is derived (computed from the others by the
// scoring, stored so that every reader sees the same values). The slices
// tile the record without gaps: a field that is not changed keeps the bytes
// it was read with, a changed one is written whole.

#include <cstddef>
#include <span>
#include <string>

namespace zk::entry {

enum class FieldKind { Text, Whole, Real6 };

struct RecordField {
    std::size_t at;
    std::size_t width;
    FieldKind kind;
    int day;           // 1..4 for a field of days[d] or scores[d], 0 otherwise
    const char* name;  // "teamName", "persons[2]", "runTime", "scores.dayPoints", ...
    bool derived;      // in a team record: runTime, runSeconds, dayPlace, the day scores,
                       // frameGamePoints, totalPoints, overallPlace
};

std::span<const RecordField> recordFields();

// "day 2 runTime", "persons[3]", "totalPoints": the field as a comparison
// names it.
std::string fieldLabel(const RecordField& field);

}  // namespace zk::entry
