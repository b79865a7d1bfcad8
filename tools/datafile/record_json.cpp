#include "record_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <limits>
#include <set>
#include <string_view>

#include "record_walk.h"
#include "text/cp852.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace zk::datafile {
namespace {

// (2 - 2^-39) * 2^126, exact in a double.
constexpr double largestReal6() { return (2.0 - 0x1p-39) * 0x1p126; }

std::string indexed(const std::string& where, const char* name, int index) {
    return where + "." + name + "[" + std::to_string(index) + "]";
}
std::string member(const std::string& where, const char* name) { return where + "." + name; }

// --- To JSON ----------------------------------------------------------------

// Builds the JSON value of a walk over the fields (record_walk.h).
class JsonBuilder {
public:
    explicit JsonBuilder(Json& root) { open_.push_back(&root); }

    void beginObject(std::string_view key) { open_.push_back(&place(key, Json::object())); }
    void beginArray(std::string_view key) { open_.push_back(&place(key, Json::array())); }
    void end() { open_.pop_back(); }
    void text(std::string_view key, Cp852View value) { place(key, cp852::toUtf8(value)); }
    template <typename Integer>
    void whole(std::string_view key, Integer value) {
        place(key, value);
    }
    void real(std::string_view key, const Real6& value) { place(key, real6Number(value)); }

private:
    Json& place(std::string_view key, Json value) {
        Json& parent = *open_.back();
        if (key.empty()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        return parent[std::string(key)] = std::move(value);
    }

    // The object or array being filled, innermost last.
    std::vector<Json*> open_;
};

// --- From JSON --------------------------------------------------------------

std::string describe(const Json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

const Json* find(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

std::int64_t wholeNumber(const Json& j, const std::string& where, std::int64_t low, std::int64_t high) {
    std::string range = std::to_string(low) + ".." + std::to_string(high);
    const auto notWhole = [&] {
        return FieldError(where, fillIn(tr("expected a whole number {0}, got {1}"), {range, describe(j)}));
    };
    if (!j.is_number_integer()) throw notWhole();
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high)) {
            throw notWhole();
        }
        v = static_cast<std::int64_t>(u);
    } else {
        v = j.get<std::int64_t>();
    }
    if (v < low || v > high) throw notWhole();
    return v;
}

Real6 real6Of(const Json& j, const std::string& where) {
    if (!j.is_number()) throw FieldError(where, fillIn(tr("expected a number, got {0}"), {describe(j)}));
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > largestReal6()) {
        throw FieldError(where, fillIn(tr("too large for a Real6: {0}"), {describe(j)}));
    }
    return Real6::fromExtended(Extended::fromDouble(v));
}

// Decodes UTF-8 into code page 852 bytes; every character must have one.
std::string cp852Text(const std::string& text, const std::string& where) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, i);
        if (d.status != utf8::Decoded::Character) throw FieldError(where, tr("broken UTF-8"));
        i += d.length;
        int b = cp852::fromUnicode(d.character);
        if (b < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(d.character));
            throw FieldError(where, fillIn(tr("the character {0} has no code page 852 byte"), {code}));
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

template <std::size_t N>
void textOf(const Json& j, const std::string& where, CountedString<N>& out) {
    if (!j.is_string()) throw FieldError(where, fillIn(tr("expected a text, got {0}"), {describe(j)}));
    std::string bytes = cp852Text(j.get<std::string>(), where);
    if (bytes.size() > N) {
        throw FieldError(where, fillIn(tr("a text of {0} characters; at most {1} fit"),
                                       {std::to_string(bytes.size()), std::to_string(N)}));
    }
    out = bytes;
}

const Json* findArray(const Json& j, std::string_view name, const std::string& where, std::size_t size) {
    const Json* a = find(j, std::string(name).c_str());
    if (!a) return nullptr;
    if (!a->is_array() || a->size() != size) {
        throw FieldError(member(where, std::string(name).c_str()),
                         fillIn(tr("expected an array of {0}, got {1}"), {std::to_string(size), describe(*a)}));
    }
    return a;
}

// The value of one field from the JSON value j found for it.
template <std::size_t N>
void valueOf(const Json& j, const std::string& where, CountedString<N>& out) {
    textOf(j, where, out);
}
void valueOf(const Json& j, const std::string& where, Real6& out) { out = real6Of(j, where); }
template <typename T>
void valueOf(const Json& j, const std::string& where, T& out) {
    out = static_cast<T>(wholeNumber(j, where, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The names a JSON object of the part may hold: the fields of one day's
// entry, of one day's score, or of the record itself.
std::set<std::string_view> namesOf(RecordKind kind, FieldPart part) {
    std::set<std::string_view> names;
    for (const RecordField& field : RecordFields) {
        if (part == FieldPart::Record) {
            if (field.part == FieldPart::Record || field.index == 1 || !inArray(kind, field)) {
                names.insert(inArray(kind, field) ? arrayName(kind, field) : jsonName(kind, field));
            }
        } else if (field.part == part && field.index == 1) {
            names.insert(field.name);
        }
    }
    return names;
}

void requireObject(const Json& j, const std::string& where, const std::set<std::string_view>& names) {
    if (!j.is_object()) throw FieldError(where, fillIn(tr("expected an object, got {0}"), {describe(j)}));
    for (const auto& item : j.items()) {
        if (!names.count(item.key())) throw FieldError(member(where, item.key().c_str()), tr("unknown field"));
    }
}

// Every field the JSON object j of a record holds, in file order, into r;
// a field left out keeps its value. An array ("persons", "days") is looked
// at with its first element, an element's object with its first field.
template <RecordKind kind>
void readRecordFields(const Json& j, const std::string& where, TeamRecord& r) {
    requireObject(j, where, namesOf(kind, FieldPart::Record));
    const auto dayNames = namesOf(kind, FieldPart::Days);
    const auto scoreNames = namesOf(kind, FieldPart::Scores);
    // The part whose array was looked up last, the array (none when the
    // JSON leaves it out), and the element whose object is being read.
    FieldPart arrayPart = FieldPart::Record;
    const Json* array = nullptr;
    int elementIndex = 0;
    const Json* element = nullptr;
    std::string elementWhere;
    forEachRecordField(
        [&](const RecordField& field, auto& value) {
            if (!inArray(kind, field)) {
                const std::string name(jsonName(kind, field));
                if (const Json* v = find(j, name.c_str())) valueOf(*v, member(where, name.c_str()), value);
                return;
            }
            const std::string name(arrayName(kind, field));
            if (field.part != arrayPart) {
                arrayPart = field.part;
                const bool texts = field.part == FieldPart::Persons;
                const std::size_t size = texts && kind == RecordKind::Team ? PersonSlots : Days;
                array = findArray(j, name, where, size);
                elementIndex = 0;
            }
            if (!array) return;
            const Json& item = (*array)[static_cast<std::size_t>(field.index - 1)];
            if (field.part == FieldPart::Persons) {
                valueOf(item, indexed(where, name.c_str(), field.index), value);
                return;
            }
            if (field.index != elementIndex) {
                elementIndex = field.index;
                elementWhere = indexed(where, name.c_str(), field.index);
                requireObject(item, elementWhere, field.part == FieldPart::Days ? dayNames : scoreNames);
                element = &item;
            }
            const std::string memberName(field.name);
            if (const Json* v = find(*element, memberName.c_str())) valueOf(*v, member(elementWhere, memberName.c_str()), value);
        },
        r);
}

}  // namespace

std::string real6Text(const Real6& value) { return Json(real6Number(value)).dump(); }

Json competitionToJson(const CompetitionRecord& r) {
    Json j = Json::object();
    JsonBuilder builder(j);
    writeCompetitionFields(builder, r);
    return j;
}

Json teamToJson(const TeamRecord& r) {
    Json j = Json::object();
    JsonBuilder builder(j);
    writeTeamFields(builder, r);
    return j;
}

CompetitionRecord competitionFromJson(const Json& j, const std::string& where) {
    CompetitionRecord r = freshTeamRecord();
    readRecordFields<RecordKind::Competition>(j, where, r);
    return r;
}

TeamRecord teamFromJson(const Json& j, const std::string& where) {
    TeamRecord r = freshTeamRecord();
    readRecordFields<RecordKind::Team>(j, where, r);
    return r;
}

Json dataFileToJson(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams) {
    Json j;
    j["competition"] = competitionToJson(record0);
    Json list = Json::array();
    for (const auto& t : teams) list.push_back(teamToJson(t));
    j["teams"] = list;
    return j;
}

void dataFileFromJson(const Json& j, CompetitionRecord& record0, std::vector<TeamRecord>& teams) {
    if (!j.is_object()) throw FieldError(tr("(top level)"), tr("expected an object with \"competition\" and \"teams\""));
    for (const auto& item : j.items()) {
        if (item.key() != "competition" && item.key() != "teams") throw FieldError(item.key(), tr("unknown field"));
    }
    auto c = j.find("competition");
    if (c == j.end()) throw FieldError("competition", tr("missing"));
    record0 = competitionFromJson(*c, "competition");
    teams.clear();
    auto t = j.find("teams");
    if (t == j.end()) return;
    if (!t->is_array()) throw FieldError("teams", fillIn(tr("expected an array, got {0}"), {describe(*t)}));
    int index = 0;
    for (const auto& team : *t) {
        ++index;
        teams.push_back(teamFromJson(team, "teams[" + std::to_string(index) + "]"));
    }
}

}  // namespace zk::datafile
