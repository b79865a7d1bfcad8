#pragma once
// The fields of a record in the order of its JSON, for any writer: the JSON
// value of record_json.cpp and the text of the streaming dump are made by
// the same walk, so they cannot disagree on a name or an order.
//
// A writer has beginObject(key), beginArray(key), end(), text(key, code
// page 852 text), whole(key, integer) and real(key, Real6); the key of an
// element of an array is Element.

#include <cstdint>
#include <string_view>

#include "data/records.h"

namespace zk::datafile {

inline constexpr std::string_view Element{};

template <typename Writer>
void writeDayFields(Writer& w, const DayEntry& e) {
    w.text("startTime", e.startTime.text());
    w.text("finishTime", e.finishTime.text());
    w.text("waitTime", e.waitTime.text());
    w.text("runTime", e.runTime.text());
    w.whole("runSeconds", e.runSeconds);
    w.whole("tasksResult", e.tasksResult);
    w.whole("testResult", e.testResult);
    w.whole("captureResult", e.captureResult);
    w.whole("vetel", e.vetel);
    w.whole("dayPlace", e.dayPlace);
    w.whole("completed", e.completed);
    w.whole("disqualified", e.disqualified);
}

template <typename Writer>
void writeScoreFields(Writer& w, const DayScore& s) {
    w.real("timePoints", s.timePoints);
    w.real("tasksPoints", s.tasksPoints);
    w.real("testPoints", s.testPoints);
    w.real("capturePoints", s.capturePoints);
    w.real("dayPoints", s.dayPoints);
}

// What record 0 and a team record have alike, after their texts.
template <typename Writer>
void writeCommonFields(Writer& w, const TeamRecord& r) {
    w.beginArray("days");
    for (int d = 1; d <= Days; ++d) {
        w.beginObject(Element);
        writeDayFields(w, r.days[d]);
        w.end();
    }
    w.end();
    w.beginArray("scores");
    for (int d = 1; d <= Days; ++d) {
        w.beginObject(Element);
        writeScoreFields(w, r.scores[d]);
        w.end();
    }
    w.end();
    w.whole("frameGameResult", r.frameGameResult);
    w.real("frameGamePoints", r.frameGamePoints);
    w.real("totalPoints", r.totalPoints);
    w.whole("overallPlace", r.overallPlace);
}

// Record 0: the title, the day names and the terrain in its texts.
template <typename Writer>
void writeCompetitionFields(Writer& w, const CompetitionRecord& r) {
    w.text("title", r.teamName.text());
    w.beginArray("dayNames");
    for (int d = 1; d <= Days; ++d) w.text(Element, r.persons[d].text());
    w.end();
    w.text("terrain", r.persons[TerrainSlot].text());
    writeCommonFields(w, r);
}

template <typename Writer>
void writeTeamFields(Writer& w, const TeamRecord& r) {
    w.text("teamName", r.teamName.text());
    w.beginArray("persons");
    for (int k = 1; k <= PersonSlots; ++k) w.text(Element, r.persons[k].text());
    w.end();
    writeCommonFields(w, r);
}

}  // namespace zk::datafile
