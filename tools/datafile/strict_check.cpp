#include "strict_check.h"

#include <cstddef>
#include <optional>

#include "check.h"
#include "data/records.h"
#include "entry/data_document.h"
#include "entry/derived_fields.h"
#include "record_json.h"
#include "result_warnings.h"
#include "text/cp852.h"
#include "text/messages.h"

namespace zk::datafile {
namespace {

// Whether the value counts among those the viewer computes anew at load.
enum class Kind { KeptAtLoad, RecomputedAtLoad };

class Comparison {
public:
    Comparison(bool every, StaleValues& out) : every_(every), out_(out) {}

    void text(const std::string& where, const char* field, const TimeText& stored, const TimeText& computed) {
        if (stored == computed) return;
        add(where, field, quoted(stored.text()), quoted(computed.text()), Kind::KeptAtLoad, false);
    }

    void number(const std::string& where, const char* field, std::int64_t stored, std::int64_t computed, Kind kind) {
        if (stored == computed) return;
        add(where, field, std::to_string(stored), std::to_string(computed), kind, stored == 0);
    }

    void points(const std::string& where, const char* field, const Real6& stored, const Real6& computed, Kind kind) {
        if (stored == computed) return;
        add(where, field, real6Text(stored), real6Text(computed), kind, stored == Real6());
    }

private:
    static std::string quoted(Cp852View text) { return "\"" + cp852::toUtf8(text) + "\""; }

    void add(const std::string& where, const char* field, const std::string& stored, const std::string& computed,
             Kind kind, bool storedAsZero) {
        if (kind == Kind::RecomputedAtLoad && !storedAsZero) ++out_.recomputedAtLoad;
        if (!every_) return;
        out_.lines.push_back(fillIn(tr("{0}, {1}: {2} stored, {3} as the viewer computes it"),
                                    {where, field, stored, computed}));
    }

    bool every_;
    StaleValues& out_;
};

}  // namespace

StaleValues staleDerivedValues(const std::vector<std::uint8_t>& head, bool every) {
    StaleValues out;
    std::optional<entry::DataDocument> stored = entry::DataDocument::fromBytes(head.data(), head.size());
    if (!stored) return out;
    entry::DataDocument computed = *stored;
    entry::storeDerivedFields(computed);

    std::vector<TeamRecord> teams;
    for (int n = 1; n <= stored->teamCount(); ++n) teams.push_back(stored->team(n));
    bool anythingRun = false;
    bool notRun[Days + 1] = {};
    for (int d = 1; d <= Days; ++d) {
        notRun[d] = dayNotRun(teams, d);
        anythingRun = anythingRun || !notRun[d];
    }

    Comparison compare(every, out);
    for (int n = 1; n <= stored->teamCount(); ++n) {
        const TeamRecord& was = stored->team(n);
        const TeamRecord& is = computed.team(n);
        const std::string who = teamLabel(n, was.teamName.text());
        for (int d = 1; d <= Days; ++d) {
            const std::string where = dayLabel(who, d);
            const DayEntry& we = was.days[static_cast<std::size_t>(d)];
            const DayEntry& ie = is.days[static_cast<std::size_t>(d)];
            const DayScore& ws = was.scores[static_cast<std::size_t>(d)];
            const DayScore& is_ = is.scores[static_cast<std::size_t>(d)];
            compare.text(where, tr("running time"), we.runTime, ie.runTime);
            compare.number(where, tr("running time in seconds"), we.runSeconds, ie.runSeconds, Kind::KeptAtLoad);
            compare.points(where, tr("running time points"), ws.timePoints, is_.timePoints, Kind::RecomputedAtLoad);
            compare.points(where, tr("point capture points"), ws.capturePoints, is_.capturePoints,
                           Kind::RecomputedAtLoad);
            compare.points(where, tr("tasks points"), ws.tasksPoints, is_.tasksPoints, Kind::RecomputedAtLoad);
            compare.points(where, tr("test points"), ws.testPoints, is_.testPoints, Kind::RecomputedAtLoad);
            compare.points(where, tr("day points"), ws.dayPoints, is_.dayPoints, Kind::RecomputedAtLoad);
            if (!(notRun[d] && we.dayPlace == 0)) {
                compare.number(where, tr("day place"), we.dayPlace, ie.dayPlace, Kind::RecomputedAtLoad);
            }
        }
        compare.points(dayLabel(who, 4), tr("frame game points"), was.frameGamePoints, is.frameGamePoints,
                       Kind::KeptAtLoad);
        compare.points(who, tr("total"), was.totalPoints, is.totalPoints, Kind::RecomputedAtLoad);
        if (anythingRun || was.overallPlace != 0) {
            compare.number(who, tr("overall place"), was.overallPlace, is.overallPlace, Kind::RecomputedAtLoad);
        }
    }
    return out;
}

std::string recomputedAtLoadLine(int count) {
    if (count == 0) return {};
    return fillIn(tr("{0}: {1} stored points, totals or places are not what the viewer computes; it computes them "
                     "anew at load and shows its own (values stored as 0 are taken for not written and not counted; "
                     "check --strict lists every one)"),
                  {fileLabel(), std::to_string(count)});
}

}  // namespace zk::datafile
