// The day form's competition brought up to date in memory at each change
// gives what the document with the changed record gives when its bytes are
// loaded afresh by the loader and computed whole: on every sample
// competition, for every raw field the day form changes, with values of
// each kind (valid and invalid times, counts at their ends, flags), one
// change after another as the judges type them.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/loader.h"
#include "data/record_fields.h"
#include "entry/derived_fields.h"
#include "results/derived_values.h"
#include "support/sample_competitions.h"

namespace zk::entry {
namespace {

// The competition the document's bytes give the viewer, with record the
// file's team fileTeam, computed whole: encoded, loaded, computed.
std::unique_ptr<Competition> loadedAfresh(const DataDocument& document, int fileTeam, const TeamRecord& record) {
    std::vector<std::uint8_t> bytes(RecordSize * static_cast<std::size_t>(document.teamCount() + 1));
    encodeRecord(document.record0(), bytes.data());
    for (int n = 1; n <= document.teamCount(); ++n) {
        encodeRecord(n == fileTeam ? record : document.team(n), bytes.data() + RecordSize * static_cast<std::size_t>(n));
    }
    std::unique_ptr<Competition> competition = loadCompetitionFromBytes(bytes.data(), bytes.size()).takeCompetition();
    computeDerivedValues(*competition);
    return competition;
}

void expectSameCompetition(const Competition& got, const Competition& expected, const std::string& what) {
    ASSERT_EQ(got.teamCount, expected.teamCount) << what;
    for (int p = 1; p <= expected.teamCount; ++p) {
        const auto s = static_cast<std::size_t>(p);
        EXPECT_EQ(encodeRecord(got.teams[s]), encodeRecord(expected.teams[s])) << what << ", position " << p;
        EXPECT_EQ(got.fileRecord[s], expected.fileRecord[s]) << what << ", position " << p;
    }
    for (int d = 1; d <= Days; ++d) {
        const auto s = static_cast<std::size_t>(d);
        EXPECT_EQ(got.dayBests[s].bestSeconds, expected.dayBests[s].bestSeconds) << what << ", day " << d;
        EXPECT_EQ(got.dayBests[s].bestTasks, expected.dayBests[s].bestTasks) << what << ", day " << d;
        EXPECT_EQ(got.dayBests[s].bestTest, expected.dayBests[s].bestTest) << what << ", day " << d;
        EXPECT_EQ(got.dayBests[s].bestCapture, expected.dayBests[s].bestCapture) << what << ", day " << d;
    }
    EXPECT_EQ(got.frameGameBest, expected.frameGameBest) << what;
}

// The values a change of the field's kind tries, in turn.
void changeTo(const RecordField& field, int step, TimeText& time) {
    static const char* const times[] = {"08:15:30", "12:00:00", "00:00:00", "25:61:00", "", "7:5:3", "23:59:59"};
    (void)field;
    time = times[step % 7];
}
template <typename Whole>
    requires std::is_integral_v<Whole>
void changeTo(const RecordField& field, int step, Whole& value) {
    if (field.kind == FieldKind::Flag) {
        value = static_cast<Whole>(value == 0 ? 1 : 0);
        return;
    }
    static const long values[] = {0, 1, 3, 250, 65535, 17};
    value = static_cast<Whole>(values[step % 6] & (field.width == 1 ? 0xFF : 0xFFFF));
}
template <typename Other>
void changeTo(const RecordField&, int, Other&) {}

// The raw fields the day form edits: the day's entry but its derived
// fields, and on day 4 the frame game.
bool editedByTheDayForm(const RecordField& field, int day) {
    if (field.derived()) return false;
    if (field.part == FieldPart::Days) return field.index == day;
    return day == Days && field.part == FieldPart::Record && field.name == "frameGameResult";
}

class EditedTeamTest : public testing::TestWithParam<test::SampleCompetition> {};

TEST_P(EditedTeamTest, EveryChangeGivesWhatLoadingTheChangedFileGives) {
    const test::SampleCompetition& sample = GetParam();
    const std::vector<std::uint8_t> bytes = test::bytesOf(sample);
    const std::optional<DataDocument> document = DataDocument::fromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(document.has_value());
    const int teams = document->teamCount();
    // The first, the last and one between, on every day.
    std::vector<int> fileTeams;
    for (int n : {1, teams / 2 + 1, teams}) {
        if (n >= 1 && n <= teams && (fileTeams.empty() || fileTeams.back() != n)) fileTeams.push_back(n);
    }
    for (int fileTeam : fileTeams) {
        for (int day = 1; day <= Days; ++day) {
            EditedTeam edited(*document, fileTeam);
            ASSERT_EQ(edited.competition().fileRecord[static_cast<std::size_t>(edited.position())], fileTeam);
            TeamRecord work = document->team(fileTeam);
            int step = 0;
            int changes = 0;
            forEachRecordField(
                [&](const RecordField& field, auto& value) {
                    if (!editedByTheDayForm(field, day)) return;
                    for (int round = 0; round < 3; ++round) {
                        changeTo(field, step++, value);
                        ++changes;
                        const std::string what = sample.name + ", team " + std::to_string(fileTeam) + ", day " +
                                                 std::to_string(day) + ", " + fieldLabel(field) + " change " +
                                                 std::to_string(round + 1);
                        expectSameCompetition(edited.update(work), *loadedAfresh(*document, fileTeam, work), what);
                    }
                },
                work);
            // 9 raw fields of a day (three times, three counts, Vétel,
            // two flags), on day 4 the frame game besides.
            EXPECT_EQ(changes, 3 * 9 + (day == Days ? 3 : 0));
        }
    }
}

// The samples with a team to edit.
std::vector<test::SampleCompetition> samplesWithTeams() {
    std::vector<test::SampleCompetition> samples;
    for (test::SampleCompetition& sample : test::allSampleCompetitions()) {
        if (!sample.teams.empty()) samples.push_back(std::move(sample));
    }
    return samples;
}

INSTANTIATE_TEST_SUITE_P(Samples, EditedTeamTest, testing::ValuesIn(samplesWithTeams()));

}  // namespace
}  // namespace zk::entry
