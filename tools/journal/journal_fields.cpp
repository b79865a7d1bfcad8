/*
 * Flattens a record into a list of named values, so that two records can be compared field by
 * field without knowing their layout. Each of the two public functions first writes the texts
 * special to its kind of record, then hands over to a shared helper for the days, scores and
 * totals. No field is skipped when empty or zero, so two records of the same kind give lists of
 * equal length and order.
 */
#include "journal/journal_fields.h"

#include "text/cp852.h"

namespace zk::journal {
namespace {

Json textValue(Cp852View text) { return cp852::toUtf8(text); }
Json realValue(const Real6& value) { return static_cast<double>(value.value()); }

// The flag team becomes the derived mark of the computed fields: runTime of a team is derived,
// while the same slot of record 0 is not. Day entries of all days come before the first day's
// scores.
void addCommonFields(std::vector<FieldValue>& out, const TeamRecord& r, bool team) {
    for (int d = 1; d <= Days; ++d) {
        const DayEntry& e = r.days[d];
        out.push_back({d, "startTime", textValue(e.startTime.text()), false});
        out.push_back({d, "finishTime", textValue(e.finishTime.text()), false});
        out.push_back({d, "waitTime", textValue(e.waitTime.text()), false});
        out.push_back({d, "runTime", textValue(e.runTime.text()), team});
        out.push_back({d, "runSeconds", e.runSeconds, team});
        out.push_back({d, "tasksResult", e.tasksResult, false});
        out.push_back({d, "testResult", e.testResult, false});
        out.push_back({d, "captureResult", e.captureResult, false});
        out.push_back({d, "vetel", e.vetel, false});
        out.push_back({d, "dayPlace", e.dayPlace, team});
        out.push_back({d, "completed", e.completed, false});
        out.push_back({d, "disqualified", e.disqualified, false});
    }
    for (int d = 1; d <= Days; ++d) {
        const DayScore& s = r.scores[d];
        out.push_back({d, "timePoints", realValue(s.timePoints), team});
        out.push_back({d, "tasksPoints", realValue(s.tasksPoints), team});
        out.push_back({d, "testPoints", realValue(s.testPoints), team});
        out.push_back({d, "capturePoints", realValue(s.capturePoints), team});
        out.push_back({d, "dayPoints", realValue(s.dayPoints), team});
    }
    out.push_back({0, "frameGameResult", r.frameGameResult, false});
    out.push_back({0, "frameGamePoints", realValue(r.frameGamePoints), team});
    out.push_back({0, "totalPoints", realValue(r.totalPoints), team});
    out.push_back({0, "overallPlace", r.overallPlace, team});
}

}  // namespace

// Record 0 reuses the team layout: its title is read from teamName, its day names from persons[1]
// up to persons[Days], its terrain from persons[TerrainSlot].
std::vector<FieldValue> competitionFieldValues(const CompetitionRecord& r) {
    std::vector<FieldValue> out;
    out.push_back({0, "title", textValue(r.teamName.text()), false});
    for (int d = 1; d <= Days; ++d) {
        // The day stays 0 here, the number being part of the name: "dayNames[2]" with day 0.
        out.push_back({0, "dayNames[" + std::to_string(d) + "]", textValue(r.persons[d].text()), false});
    }
    out.push_back({0, "terrain", textValue(r.persons[TerrainSlot].text()), false});
    addCommonFields(out, r, false);
    return out;
}

std::vector<FieldValue> teamFieldValues(const TeamRecord& r) {
    std::vector<FieldValue> out;
    out.push_back({0, "teamName", textValue(r.teamName.text()), false});
    for (int k = 1; k <= PersonSlots; ++k) {
        out.push_back({0, "persons[" + std::to_string(k) + "]", textValue(r.persons[k].text()), false});
    }
    addCommonFields(out, r, true);
    return out;
}

}  // namespace zk::journal
