#pragma once
// The fields of a record in the order of its JSON, for any writer: the JSON
// value of record_json.cpp and the text of the streaming dump are made by
// the same walk over the record's field table (data/record_fields.h), so
// they cannot disagree with each other or with the file on a name or an
// order. A team's JSON holds its fields in file order: the name, the
// "persons" array, the "days" and "scores" arrays of objects, then the rest;
// record 0's the same, its name as "title" and its five text slots as the
// "dayNames" array and "terrain".
//
// A writer has beginObject(key), beginArray(key), end(), text(key, code
// page 852 text), whole(key, integer) and real(key, Real6); the key of an
// element of an array is Element.

#include <cstdint>
#include <string_view>

#include "data/record_fields.h"
#include "data/records.h"

namespace zk::datafile {

inline constexpr std::string_view Element{};

// Which record a walk is over: its JSON names differ in the texts only.
enum class RecordKind { Competition, Team };

// The JSON name of a field that is not an element of an array ("title",
// "terrain", "startTime", ...) and the array's name for one that is
// ("persons", "dayNames", "days", "scores").
constexpr std::string_view jsonName(RecordKind kind, const RecordField& field) {
    if (kind == RecordKind::Competition) {
        if (field.part == FieldPart::Record && field.at == layout::TeamNameAt) return "title";
        if (field.part == FieldPart::Persons) return field.index == TerrainSlot ? "terrain" : "dayNames";
    }
    return field.name;
}
constexpr std::string_view arrayName(RecordKind kind, const RecordField& field) {
    switch (field.part) {
        case FieldPart::Record:
            break;
        case FieldPart::Persons:
            return jsonName(kind, field);
        case FieldPart::Days:
            return "days";
        case FieldPart::Scores:
            return "scores";
    }
    return {};
}
// Whether the field is an element of an array (a text of "persons" or
// "dayNames"), a member of an element (of "days" or "scores"), or a member
// of the record's own object.
constexpr bool inArray(RecordKind kind, const RecordField& field) {
    return field.part != FieldPart::Record && !(kind == RecordKind::Competition && field.index == TerrainSlot &&
                                                field.part == FieldPart::Persons);
}

template <typename Writer>
__attribute__((always_inline)) inline void writeValue(Writer& w, std::string_view key, const RecordField& field, const auto& value) {
    if constexpr (requires { value.text(); }) {
        w.text(key, value.text());
    } else if constexpr (requires { value.extended(); }) {
        w.real(key, value);
    } else {
        (void)field;
        w.whole(key, value);
    }
}

template <RecordKind kind, typename Writer>
void writeRecordFields(Writer& w, const TeamRecord& r) {
    // The part whose array is open (Record when none is), and the element
    // of it whose object is open (0 when none is).
    FieldPart open = FieldPart::Record;
    int element = 0;
    const auto close = [&] {
        if (open == FieldPart::Record) return;
        if (element != 0) w.end();
        w.end();
    };
    // Inlined at every field, so that what the walk decides from the
    // field's place in the table is decided once, when compiled.
    forEachRecordField(
        [&](const RecordField& field, const auto& value) __attribute__((always_inline)) {
            const bool member = inArray(kind, field);
            const FieldPart part = member ? field.part : FieldPart::Record;
            if (part != open) {
                close();
                open = part;
                element = 0;
                if (member) w.beginArray(arrayName(kind, field));
            }
            if (!member) {
                writeValue(w, jsonName(kind, field), field, value);
            } else if (part == FieldPart::Persons) {
                writeValue(w, Element, field, value);
            } else {
                if (field.index != element) {
                    if (element != 0) w.end();
                    element = field.index;
                    w.beginObject(Element);
                }
                writeValue(w, field.name, field, value);
            }
        },
        r);
    close();
}

// Record 0: the title, the day names and the terrain in its texts.
template <typename Writer>
void writeCompetitionFields(Writer& w, const CompetitionRecord& r) {
    writeRecordFields<RecordKind::Competition>(w, r);
}

template <typename Writer>
void writeTeamFields(Writer& w, const TeamRecord& r) {
    writeRecordFields<RecordKind::Team>(w, r);
}

}  // namespace zk::datafile
