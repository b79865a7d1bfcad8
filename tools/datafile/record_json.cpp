#include "record_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string_view>

#include "text/cp852.h"
#include "text/utf8.h"

namespace zk::datafile {
namespace {

long double largestReal6() { return std::ldexp(2.0L - std::ldexp(1.0L, -39), 126); }

std::string indexed(const std::string& where, const char* name, int index) {
    return where + "." + name + "[" + std::to_string(index) + "]";
}
std::string member(const std::string& where, const char* name) { return where + "." + name; }

// --- To JSON ----------------------------------------------------------------

template <std::size_t N>
std::string utf8(const CountedString<N>& text) {
    return cp852::toUtf8(text.text());
}

Json dayToJson(const DayEntry& e) {
    Json j;
    j["startTime"] = utf8(e.startTime);
    j["finishTime"] = utf8(e.finishTime);
    j["waitTime"] = utf8(e.waitTime);
    j["runTime"] = utf8(e.runTime);
    j["runSeconds"] = e.runSeconds;
    j["tasksResult"] = e.tasksResult;
    j["testResult"] = e.testResult;
    j["captureResult"] = e.captureResult;
    j["vetel"] = e.vetel;
    j["dayPlace"] = e.dayPlace;
    j["completed"] = e.completed;
    j["disqualified"] = e.disqualified;
    return j;
}

Json scoreToJson(const DayScore& s) {
    Json j;
    j["timePoints"] = real6Number(s.timePoints);
    j["tasksPoints"] = real6Number(s.tasksPoints);
    j["testPoints"] = real6Number(s.testPoints);
    j["capturePoints"] = real6Number(s.capturePoints);
    j["dayPoints"] = real6Number(s.dayPoints);
    return j;
}

void putCommonFields(Json& j, const TeamRecord& r) {
    Json days = Json::array();
    Json scores = Json::array();
    for (int d = 1; d <= Days; ++d) {
        days.push_back(dayToJson(r.days[d]));
        scores.push_back(scoreToJson(r.scores[d]));
    }
    j["days"] = days;
    j["scores"] = scores;
    j["frameGameResult"] = r.frameGameResult;
    j["frameGamePoints"] = real6Number(r.frameGamePoints);
    j["totalPoints"] = real6Number(r.totalPoints);
    j["overallPlace"] = r.overallPlace;
}

// --- From JSON --------------------------------------------------------------

std::string describe(const Json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

void requireObject(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
    if (!j.is_object()) throw FieldError(where, "expected an object, got " + describe(j));
    std::set<std::string_view> names(known.begin(), known.end());
    for (const auto& item : j.items()) {
        if (!names.count(item.key())) throw FieldError(member(where, item.key().c_str()), "unknown field");
    }
}

const Json* find(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

std::int64_t wholeNumber(const Json& j, const std::string& where, std::int64_t low, std::int64_t high) {
    std::string range = std::to_string(low) + ".." + std::to_string(high);
    if (!j.is_number_integer()) throw FieldError(where, "expected a whole number " + range + ", got " + describe(j));
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(high)) {
            throw FieldError(where, "expected a whole number " + range + ", got " + describe(j));
        }
        v = static_cast<std::int64_t>(u);
    } else {
        v = j.get<std::int64_t>();
    }
    if (v < low || v > high) throw FieldError(where, "expected a whole number " + range + ", got " + describe(j));
    return v;
}

template <typename T>
void readWhole(const Json& j, const char* name, const std::string& where, T& out) {
    if (const Json* v = find(j, name)) {
        out = static_cast<T>(wholeNumber(*v, member(where, name), std::numeric_limits<T>::min(),
                                         std::numeric_limits<T>::max()));
    }
}

Real6 real6Of(const Json& j, const std::string& where) {
    if (!j.is_number()) throw FieldError(where, "expected a number, got " + describe(j));
    long double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > largestReal6()) throw FieldError(where, "too large for a Real6: " + describe(j));
    return Real6::fromLongDouble(v);
}

void readReal6(const Json& j, const char* name, const std::string& where, Real6& out) {
    if (const Json* v = find(j, name)) out = real6Of(*v, member(where, name));
}

// Decodes UTF-8 into code page 852 bytes; every character must have one.
std::string cp852Text(const std::string& text, const std::string& where) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::DecodedCharacter d = utf8::decodeAt(text, i);
        if (d.status != utf8::Decoded::Character) throw FieldError(where, "broken UTF-8");
        i += d.length;
        int b = cp852::fromUnicode(d.character);
        if (b < 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(d.character));
            throw FieldError(where, std::string("the character ") + code + " has no code page 852 byte");
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

template <std::size_t N>
void textOf(const Json& j, const std::string& where, CountedString<N>& out) {
    if (!j.is_string()) throw FieldError(where, "expected a text, got " + describe(j));
    std::string bytes = cp852Text(j.get<std::string>(), where);
    if (bytes.size() > N) {
        throw FieldError(where, "a text of " + std::to_string(bytes.size()) + " characters; at most " +
                                    std::to_string(N) + " fit");
    }
    out = bytes;
}

template <std::size_t N>
void readText(const Json& j, const char* name, const std::string& where, CountedString<N>& out) {
    if (const Json* v = find(j, name)) textOf(*v, member(where, name), out);
}

const Json* findArray(const Json& j, const char* name, const std::string& where, std::size_t size) {
    const Json* a = find(j, name);
    if (!a) return nullptr;
    if (!a->is_array() || a->size() != size) {
        throw FieldError(member(where, name), "expected an array of " + std::to_string(size) + ", got " + describe(*a));
    }
    return a;
}

DayEntry dayFromJson(const Json& j, const std::string& where, DayEntry e) {
    requireObject(j, where,
                  {"startTime", "finishTime", "waitTime", "runTime", "runSeconds", "tasksResult", "testResult",
                   "captureResult", "vetel", "dayPlace", "completed", "disqualified"});
    readText(j, "startTime", where, e.startTime);
    readText(j, "finishTime", where, e.finishTime);
    readText(j, "waitTime", where, e.waitTime);
    readText(j, "runTime", where, e.runTime);
    readWhole(j, "runSeconds", where, e.runSeconds);
    readWhole(j, "tasksResult", where, e.tasksResult);
    readWhole(j, "testResult", where, e.testResult);
    readWhole(j, "captureResult", where, e.captureResult);
    readWhole(j, "vetel", where, e.vetel);
    readWhole(j, "dayPlace", where, e.dayPlace);
    readWhole(j, "completed", where, e.completed);
    readWhole(j, "disqualified", where, e.disqualified);
    return e;
}

DayScore scoreFromJson(const Json& j, const std::string& where, DayScore s) {
    requireObject(j, where, {"timePoints", "tasksPoints", "testPoints", "capturePoints", "dayPoints"});
    readReal6(j, "timePoints", where, s.timePoints);
    readReal6(j, "tasksPoints", where, s.tasksPoints);
    readReal6(j, "testPoints", where, s.testPoints);
    readReal6(j, "capturePoints", where, s.capturePoints);
    readReal6(j, "dayPoints", where, s.dayPoints);
    return s;
}

void readCommonFields(const Json& j, const std::string& where, TeamRecord& r) {
    if (const Json* days = findArray(j, "days", where, Days)) {
        for (int d = 1; d <= Days; ++d) {
            r.days[d] = dayFromJson((*days)[static_cast<std::size_t>(d - 1)], indexed(where, "days", d), r.days[d]);
        }
    }
    if (const Json* scores = findArray(j, "scores", where, Days)) {
        for (int d = 1; d <= Days; ++d) {
            r.scores[d] =
                scoreFromJson((*scores)[static_cast<std::size_t>(d - 1)], indexed(where, "scores", d), r.scores[d]);
        }
    }
    readWhole(j, "frameGameResult", where, r.frameGameResult);
    readReal6(j, "frameGamePoints", where, r.frameGamePoints);
    readReal6(j, "totalPoints", where, r.totalPoints);
    readWhole(j, "overallPlace", where, r.overallPlace);
}

}  // namespace

double real6Number(const Real6& value) {
    const auto target = Real6::fromLongDouble(value.value()).bytes();
    for (int digits = 1; digits <= 17; ++digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value.value()));
        double d = std::strtod(text, nullptr);
        // Beyond the largest value narrowing clamps; build refuses such numbers.
        if (std::fabs(d) <= largestReal6() && Real6::fromLongDouble(d).bytes() == target) return d;
    }
    return static_cast<double>(value.value());  // exact: 40 significant bits
}

Json competitionToJson(const CompetitionRecord& r) {
    Json j;
    j["title"] = utf8(r.teamName);
    Json names = Json::array();
    for (int d = 1; d <= Days; ++d) names.push_back(utf8(r.persons[d]));
    j["dayNames"] = names;
    j["terrain"] = utf8(r.persons[TerrainSlot]);
    putCommonFields(j, r);
    return j;
}

Json teamToJson(const TeamRecord& r) {
    Json j;
    j["teamName"] = utf8(r.teamName);
    Json persons = Json::array();
    for (int k = 1; k <= PersonSlots; ++k) persons.push_back(utf8(r.persons[k]));
    j["persons"] = persons;
    putCommonFields(j, r);
    return j;
}

CompetitionRecord competitionFromJson(const Json& j, const std::string& where) {
    requireObject(j, where,
                  {"title", "dayNames", "terrain", "days", "scores", "frameGameResult", "frameGamePoints",
                   "totalPoints", "overallPlace"});
    CompetitionRecord r = freshTeamRecord();
    readText(j, "title", where, r.teamName);
    if (const Json* names = findArray(j, "dayNames", where, Days)) {
        for (int d = 1; d <= Days; ++d) {
            textOf((*names)[static_cast<std::size_t>(d - 1)], indexed(where, "dayNames", d), r.persons[d]);
        }
    }
    readText(j, "terrain", where, r.persons[TerrainSlot]);
    readCommonFields(j, where, r);
    return r;
}

TeamRecord teamFromJson(const Json& j, const std::string& where) {
    requireObject(j, where,
                  {"teamName", "persons", "days", "scores", "frameGameResult", "frameGamePoints", "totalPoints",
                   "overallPlace"});
    TeamRecord r = freshTeamRecord();
    readText(j, "teamName", where, r.teamName);
    if (const Json* persons = findArray(j, "persons", where, PersonSlots)) {
        for (int k = 1; k <= PersonSlots; ++k) {
            textOf((*persons)[static_cast<std::size_t>(k - 1)], indexed(where, "persons", k), r.persons[k]);
        }
    }
    readCommonFields(j, where, r);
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
    if (!j.is_object()) throw FieldError("(top level)", "expected an object with \"competition\" and \"teams\"");
    for (const auto& item : j.items()) {
        if (item.key() != "competition" && item.key() != "teams") throw FieldError(item.key(), "unknown field");
    }
    auto c = j.find("competition");
    if (c == j.end()) throw FieldError("competition", "missing");
    record0 = competitionFromJson(*c, "competition");
    teams.clear();
    auto t = j.find("teams");
    if (t == j.end()) return;
    if (!t->is_array()) throw FieldError("teams", "expected an array, got " + describe(*t));
    int index = 0;
    for (const auto& team : *t) {
        ++index;
        teams.push_back(teamFromJson(team, "teams[" + std::to_string(index) + "]"));
    }
}

}  // namespace zk::datafile
