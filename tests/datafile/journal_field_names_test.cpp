// The journal names a record's fields as zerkam15-datafile's JSON does:
// every field of dump's JSON, by the same name and with the same value
// (texts and counts; a Real6 as a number of the same value), and no other.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "datafile/record_json.h"
#include "journal/journal_fields.h"
#include "support/data_files.h"
#include "support/texts.h"

namespace zk::datafile {
namespace {

using Named = std::map<std::pair<int, std::string>, Json>;

// The JSON's members flattened as the journal names them: an array of
// values by the element's number from 1 ("persons[2]"), the days' and the
// scores' objects by their day.
Named flatten(const Json& record) {
    Named named;
    for (const auto& [key, value] : record.items()) {
        if ((key == "days" || key == "scores") && value.is_array()) {
            int day = 0;
            for (const Json& object : value) {
                ++day;
                for (const auto& [field, v] : object.items()) named[{day, field}] = v;
            }
        } else if (value.is_array()) {
            int k = 0;
            for (const Json& v : value) named[{0, key + "[" + std::to_string(++k) + "]"}] = v;
        } else {
            named[{0, key}] = value;
        }
    }
    return named;
}

void expectSameFields(const Json& json, const std::vector<journal::FieldValue>& fields) {
    const Named fromJson = flatten(json);
    Named fromJournal;
    for (const journal::FieldValue& f : fields) fromJournal[{f.day, f.name}] = Json::parse(f.value.dump());
    ASSERT_EQ(fromJournal.size(), fields.size()) << "a field named twice";
    for (const auto& [where, value] : fromJson) {
        const auto found = fromJournal.find(where);
        ASSERT_NE(found, fromJournal.end()) << "the journal lacks day " << where.first << " " << where.second;
        if (value.is_number_float() || found->second.is_number_float()) {
            EXPECT_DOUBLE_EQ(value.get<double>(), found->second.get<double>()) << where.second;
        } else {
            EXPECT_EQ(value, found->second) << where.second;
        }
    }
    EXPECT_EQ(fromJournal.size(), fromJson.size());
}

TEST(JournalFieldNames, AreThoseOfTheDatafileJson) {
    TeamRecord team = test::namedTeam("Zebra");
    team.persons[2] = test::cp("Kiss Anna");
    team.days[2].startTime = "10:00:00";
    team.days[3].tasksResult = 17;
    team.scores[4].dayPoints = Real6::fromExtended(Extended(85));
    team.totalPoints = Real6::fromExtended(Extended(358));
    expectSameFields(teamToJson(team), journal::teamFieldValues(team));

    CompetitionRecord record0 = test::plainCompetitionRecord();
    record0.teamName = test::cp("Zerkam 15");
    record0.persons[2] = test::cp("Éjszakai túra");
    record0.persons[TerrainSlot] = test::cp("Bükk");
    record0.days[3].vetel = 3;
    expectSameFields(competitionToJson(record0), journal::competitionFieldValues(record0));
}

}  // namespace
}  // namespace zk::datafile
