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

#include "record_fields.h"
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

// Builds the JSON value of a walk over the fields (record_fields.h).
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

void requireObject(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
    if (!j.is_object()) throw FieldError(where, fillIn(tr("expected an object, got {0}"), {describe(j)}));
    std::set<std::string_view> names(known.begin(), known.end());
    for (const auto& item : j.items()) {
        if (!names.count(item.key())) throw FieldError(member(where, item.key().c_str()), tr("unknown field"));
    }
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

template <typename T>
void readWhole(const Json& j, const char* name, const std::string& where, T& out) {
    if (const Json* v = find(j, name)) {
        out = static_cast<T>(wholeNumber(*v, member(where, name), std::numeric_limits<T>::min(),
                                         std::numeric_limits<T>::max()));
    }
}

Real6 real6Of(const Json& j, const std::string& where) {
    if (!j.is_number()) throw FieldError(where, fillIn(tr("expected a number, got {0}"), {describe(j)}));
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > largestReal6()) {
        throw FieldError(where, fillIn(tr("too large for a Real6: {0}"), {describe(j)}));
    }
    return Real6::fromExtended(Extended::fromDouble(v));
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

template <std::size_t N>
void readText(const Json& j, const char* name, const std::string& where, CountedString<N>& out) {
    if (const Json* v = find(j, name)) textOf(*v, member(where, name), out);
}

const Json* findArray(const Json& j, const char* name, const std::string& where, std::size_t size) {
    const Json* a = find(j, name);
    if (!a) return nullptr;
    if (!a->is_array() || a->size() != size) {
        throw FieldError(member(where, name),
                         fillIn(tr("expected an array of {0}, got {1}"), {std::to_string(size), describe(*a)}));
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

namespace {

// The fewest significant digits worth trying for x: with fewer, the
// nearest decimal lies further from x than 1e-12 of it, beyond the half
// unit of a Real6's last bit (at most 2^-40 of the value, 9.1e-13) and the
// rounding to a double, and so narrows to another Real6. The distances come
// from x's first 40 digits, which stand within 1e-39 of it.
int fewestDigitsWorthTrying(double x) {
    if (x == 0) return 1;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::scientific, 39);
    // The 40 digits, without the point.
    char digits[40];
    std::size_t count = 0;
    for (const char* c = text; c < result.ptr && *c != 'e' && count < sizeof digits; ++c) {
        if (*c != '.') digits[count++] = *c;
    }
    // The digits after the nth, as a whole number of 17 digits.
    auto following = [&](std::size_t n) {
        std::uint64_t whole = 0;
        for (std::size_t i = n; i < n + 17; ++i) whole = whole * 10 + static_cast<std::uint64_t>(i < count ? digits[i] - '0' : 0);
        return whole;
    };
    // The first digits as d.ddd, 1 to 10.
    const double leading = static_cast<double>(following(0)) * 1e-16;
    double unit = 1;  // of the nth digit, relative to the first
    for (std::size_t n = 1; n < 17; ++n, unit /= 10) {
        const double fraction = static_cast<double>(following(n)) * 1e-17;
        if (std::min(fraction, 1.0 - fraction) * unit / leading <= 1e-12) return static_cast<int>(n);
    }
    return 17;
}

// Whether the decimal of `digits` significant digits nearest to the value
// (to_chars and from_chars: correctly rounded, as printf's %.*g and strtod,
// and the same code on every system) narrows back to the same Real6; d
// receives the double it reads as.
bool narrowsBack(const Real6& value, int digits, double& d) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(value.value()), std::chars_format::general, digits);
    d = 0;
    std::from_chars(text, written.ptr, d);
    // Beyond the largest value narrowing clamps; build refuses such numbers.
    return std::fabs(d) <= largestReal6() &&
           Real6::fromExtended(Extended::fromDouble(d)).bytes() == Real6::fromExtended(value.extended()).bytes();
}

// The search of real6Number, digit count by digit count: the fewest
// significant digits whose decimal narrows back to the same Real6.
double searchedReal6Decimal(const Real6& value) {
    for (int digits = fewestDigitsWorthTrying(static_cast<double>(value.value())); digits <= 17; ++digits) {
        double d = 0;
        if (narrowsBack(value, digits, d)) return d;
    }
    return static_cast<double>(value.value());  // exact: 40 significant bits
}

// 10^k for the exponents of the 17th digit of a Real6 (-56 to 22), near
// enough for the reach below.
double powerOfTen(int k) {
    static const auto table = [] {
        std::array<double, 100> t{};
        for (int i = 0; i < 100; ++i) t[static_cast<std::size_t>(i)] = std::pow(10.0, i - 70);
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(k + 70, 0, 99))];
}

// The same answer as searchedReal6Decimal, found from one decimal of 17
// digits: each shorter decimal nearest to the value is that one rounded,
// and whether it lies within the values that narrow to the same Real6 is
// told by integers, beyond doubt but for a few units of the 17th digit at
// the edges, where the search's own test decides. The edges of the
// exponent range, where narrowing clamps or gives zero, are left to the
// search.
double shortestReal6Decimal(const Real6& value) {
    const int exponent = value.bytes()[0];
    if (exponent <= 2 || exponent >= 254) return searchedReal6Decimal(value);
    const double x = std::fabs(static_cast<double>(value.value()));
    // Half a unit of the 40th bit on either side (a quarter below a power
    // of two, whose lower neighbour lies half as far): exact doubles.
    const double half = std::ldexp(1.0, exponent - 169);
    const auto& b = value.bytes();
    const bool powerOfTwo = b[1] == 0 && b[2] == 0 && b[3] == 0 && b[4] == 0 && (b[5] & 0x7F) == 0;
    const double above = half;
    const double below = powerOfTwo ? half / 2 : half;

    // The 17 significant digits nearest to x, as a whole number, and the
    // power of ten of its last digit.
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, 16);
    std::uint64_t n17 = 0;
    const char* c = text;
    for (; c < written.ptr && *c != 'e'; ++c) {
        if (*c != '.') n17 = n17 * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    int e10 = 0;
    std::from_chars(c + 1 + (c[1] == '+'), written.ptr, e10);
    const double unit = powerOfTen(e10 - 16);
    // The reach above and below in units of the 17th digit. x differs from
    // n17 by at most half a unit; the decimal read as a double moves by at
    // most half a unit of the double's 53rd bit, up to 2^-53 of x, which is
    // up to 11 units where x's first digit is 9: 16 units of doubt leave
    // room to spare.
    const double reachAbove = above / unit, reachBelow = below / unit;
    constexpr double kDoubt = 16;

    std::uint64_t scale = 100'000'000'000'000'000u;  // 10^17
    for (int digits = 1; digits <= 17; ++digits) {
        scale /= 10;  // 10^(17 - digits)
        const std::uint64_t rest = n17 % scale;
        bool certain = false, inside = false;
        if (scale == 1) {
            certain = inside = true;  // n17 itself: within a unit of x, far inside
        } else if (2 * rest != scale) {  // a tie of n17 is no tie of x: the search tells
            const bool up = 2 * rest > scale;
            const double distance = static_cast<double>(up ? scale - rest : rest);
            const double reach = up ? reachAbove : reachBelow;
            if (distance + kDoubt < reach) {
                certain = inside = true;
            } else if (distance - kDoubt > reach) {
                certain = true;
            }
        }
        if (!certain) {
            double d = 0;
            if (narrowsBack(value, digits, d)) return d;
            continue;
        }
        if (inside) {
            double d = 0;
            if (narrowsBack(value, digits, d)) return d;
            return searchedReal6Decimal(value);  // never: the integers said so
        }
    }
    return searchedReal6Decimal(value);
}

// The significant digits of the shortest decimal that gives back the
// double exactly.
int doubleDigits(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c < result.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    return digits;
}

}  // namespace

double real6Number(const Real6& value) {
    // A Real6 is exactly a double. When that double has a decimal of at
    // most 11 significant digits, it is the answer of the search: any other
    // decimal of no more digits lies at least a unit of the 11th digit
    // away, beyond the half unit of a Real6's 40th bit, and so narrows to
    // another Real6.
    const auto exact = static_cast<double>(value.value());
    if (doubleDigits(exact) <= 11) return exact;
    return shortestReal6Decimal(value);
}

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
