// The 511-byte records, field by field as the field table lists them. Every
// field is read from and written to its own slice of the record, so a
// damaged record can give odd values but never a read or write outside its
// field.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "data/record_fields.h"
#include "data/records.h"

namespace zk {
namespace {

template <std::size_t N>
void decodeValue(const std::uint8_t* p, CountedString<N>& text) {
    text.decode(p);
}
void decodeValue(const std::uint8_t* p, Real6& value) { value = Real6::fromBytes(p); }
void decodeValue(const std::uint8_t* p, std::uint8_t& value) { value = p[0]; }
void decodeValue(const std::uint8_t* p, std::uint16_t& value) { value = static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void decodeValue(const std::uint8_t* p, std::int32_t& value) {
    const std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                            (std::uint32_t{p[3]} << 24);
    value = static_cast<std::int32_t>(u);
}

template <std::size_t N>
void encodeValue(const CountedString<N>& text, std::uint8_t* p) {
    text.encode(p);
}
void encodeValue(const Real6& value, std::uint8_t* p) { value.encode(p); }
void encodeValue(std::uint8_t value, std::uint8_t* p) { p[0] = value; }
void encodeValue(std::uint16_t value, std::uint8_t* p) {
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
void encodeValue(std::int32_t value, std::uint8_t* p) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// What a member of each C++ type takes in the file, and which kinds it may
// be listed as.
template <typename T>
constexpr bool fits(const RecordField& field, const T&) {
    if constexpr (std::is_same_v<T, TimeText>) {
        return field.kind == FieldKind::TimeText && field.width == 1 + TimeText::capacity;
    } else if constexpr (std::is_same_v<T, Real6>) {
        return field.kind == FieldKind::Real6 && field.width == 6;
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return (field.kind == FieldKind::Byte || field.kind == FieldKind::Flag) && field.width == 1;
    } else if constexpr (std::is_same_v<T, std::uint16_t>) {
        return field.kind == FieldKind::Word && field.width == 2;
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return field.kind == FieldKind::Longint && field.width == 4;
    } else {
        return field.kind == FieldKind::Text && field.width == 1 + T::capacity;
    }
}

constexpr bool everyFieldFitsItsMember() {
    TeamRecord record{};
    bool all = true;
    forEachRecordField([&](const RecordField& field, const auto& member) { all = all && fits(field, member); }, record);
    return all;
}
static_assert(everyFieldFitsItsMember(), "a field's kind or width is not that of its member");

}  // namespace

void decodeRecord(const std::uint8_t* bytes, TeamRecord& record) {
    forEachRecordField(
        [bytes](const RecordField& field, auto& member) __attribute__((always_inline)) {
            decodeValue(bytes + field.at, member);
        },
        record);
}

void encodeRecord(const TeamRecord& record, std::uint8_t* bytes) {
    forEachRecordField(
        [bytes](const RecordField& field, const auto& member) __attribute__((always_inline)) {
            encodeValue(member, bytes + field.at);
        },
        record);
}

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

std::string fieldLabel(const RecordField& field) {
    switch (field.part) {
        case FieldPart::Record:
            break;
        case FieldPart::Persons:
            return std::string(field.name) + "[" + std::to_string(field.index) + "]";
        case FieldPart::Days:
            return "day " + std::to_string(field.index) + " " + std::string(field.name);
        case FieldPart::Scores:
            return "day " + std::to_string(field.index) + " scores." + std::string(field.name);
    }
    return std::string(field.name);
}

void copyDerivedFields(const TeamRecord& from, TeamRecord& to) {
    forEachRecordField(
        [](const RecordField& field, const auto& source, auto& target) {
            if (field.derived()) target = source;
        },
        from, to);
}

}  // namespace zk
