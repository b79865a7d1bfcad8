#pragma once
// The fields of a record as the journal names them and gives their
// values: the names of zerkam15-datafile's JSON (dump, build), a day's
// fields with their day ("startTime" of day 2, "timePoints" of day 3), an
// element of an array by its number from 1 ("persons[2]", "dayNames[1]");
// texts as UTF-8, counts as integers, Real6 values as numbers. The one
// place where the journal knows the records' fields.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records.h"

namespace zk::journal {

using Json = nlohmann::ordered_json;

struct FieldValue {
    int day = 0;       // 1..4 for a field of a day, 0 otherwise
    std::string name;  // "teamName", "persons[1]", "startTime", "timePoints", ...
    Json value;
    bool derived = false;  // computed by the scoring and stored (a team's runTime, points, places)
};

// Record 0: title, dayNames[d], terrain, then what every record has (each
// day's entries and scores, the frame game, the total and the place): the
// day maxima, the day's Vétel rule; none of it derived.
std::vector<FieldValue> competitionFieldValues(const CompetitionRecord& record);
// A team record: teamName, persons[k], then the same.
std::vector<FieldValue> teamFieldValues(const TeamRecord& record);

}  // namespace zk::journal
