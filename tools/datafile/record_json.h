#pragma once
// Records as JSON and back: texts as UTF-8, Real6 values as numbers, times as
// texts. Field names are those of the records; arrays count from 1 in the
// messages, as the records do.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records.h"
#include "real6_decimal.h"

namespace zk::datafile {

using Json = nlohmann::ordered_json;

// A value of the JSON that cannot go into a record; field names where.
class FieldError : public std::runtime_error {
public:
    FieldError(const std::string& field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), field_(field) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// Record 0 (dayNames, terrain and the rest of the layout) and a team record.
Json competitionToJson(const CompetitionRecord& record);
Json teamToJson(const TeamRecord& record);

// Fields left out keep the values of a fresh record; unknown fields, wrong
// types and values the record cannot hold are FieldErrors.
CompetitionRecord competitionFromJson(const Json& json, const std::string& where);
TeamRecord teamFromJson(const Json& json, const std::string& where);

// The whole file: {"competition": {...}, "teams": [...]}.
Json dataFileToJson(const CompetitionRecord& record0, const std::vector<TeamRecord>& teams);
void dataFileFromJson(const Json& json, CompetitionRecord& record0, std::vector<TeamRecord>& teams);

// real6Number (real6_decimal.h) as dump writes it as dump writes it ("75.0", "85.7142857143").
std::string real6Text(const Real6& value);

}  // namespace zk::datafile
