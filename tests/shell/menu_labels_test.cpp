// The labels of the main menus, built from competitions as they are loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/loader.h"
#include "shell/console/menu_labels.h"
#include "support/data_files.h"
#include "text/cp852.h"

namespace zk {
namespace {

using test::dataFileBytes;
using test::namedTeam;
using test::plainCompetitionRecord;

const Cp852Text kSummary = cp852::fromUtf8("    ö s s z e s í t é s   ");

using test::loadBytes;
using test::loadRecords;

struct DayLabelCase {
    const char* nameUtf8;  // record 0's day name
    const char* labelUtf8;
};

TEST(DayMenuLabels, AreTheDayNumbersWithTheNamesThenTheFixedRows) {
    const DayLabelCase cases[][Days] = {
        {{"-", " 1. nap                   "},
         {"", " 2. "},
         {"abcdefghijklmnopqrstuvwxyz1234", " 3. abcdefghijklmnopqrstuvw"},  // 30 characters cut to 23
         {"Éjszakai", " 4. Éjszakai"}},
        {{" -", " 1.  -"}, {"--", " 2. --"}, {"-", " 3. nap                   "}, {"-", " 4. nap                   "}},
    };
    for (const auto& days : cases) {
        CompetitionRecord r0 = plainCompetitionRecord();
        for (int d = 1; d <= Days; ++d) r0.persons[d] = cp852::fromUtf8(days[d - 1].nameUtf8);
        const DayMenuLabels labels = dayMenuLabels(*loadRecords(r0, {}));
        for (int d = 1; d <= Days; ++d) {
            EXPECT_EQ(labels[d], cp852::fromUtf8(days[d - 1].labelUtf8)) << '"' << days[d - 1].nameUtf8 << '"';
        }
        EXPECT_EQ(labels[5].bytes(), "    a l a p a d a t o k   ");
        EXPECT_EQ(labels[6].bytes(), "    c s a p a t o k       ");
        EXPECT_EQ(labels[7], kSummary);
    }
}

TEST(TeamMenuLabels, WithoutTeamsHoldOnlyTheSummaryRow) {
    const TeamMenuLabels labels = teamMenuLabels(*loadRecords(plainCompetitionRecord(), {}));
    EXPECT_EQ(labels[1], kSummary);
}

TEST(TeamMenuLabels, AreTheNamesInNameOrderThenTheSummaryRow) {
    std::vector<TeamRecord> teams;
    for (const char* n : {"Zebra", "Ökör", "Alma", "Ász"}) teams.push_back(namedTeam(n));
    const TeamMenuLabels labels = teamMenuLabels(*loadRecords(plainCompetitionRecord(), teams));
    const std::vector<std::string> expected{"Alma", "Ász", "Ökör", "Zebra"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(labels[i + 1], cp852::fromUtf8(expected[i])) << i;
    EXPECT_EQ(labels[expected.size() + 1], kSummary);
}

TEST(TeamMenuLabels, ThirtyTeamsPutTheSummaryRowLast) {
    // Names in a..h only, where the letter order and the byte order agree;
    // the file holds them last first.
    const auto name = [](int k) {
        return std::string{"Team "} + static_cast<char>('a' + k / 8) + static_cast<char>('a' + k % 8);
    };
    std::vector<TeamRecord> teams;
    for (int k = MaxTeams - 1; k >= 0; --k) teams.push_back(namedTeam(name(k)));
    const TeamMenuLabels labels = teamMenuLabels(*loadRecords(plainCompetitionRecord(), teams));
    EXPECT_EQ(labels[1].bytes(), name(0));
    EXPECT_EQ(labels[30].bytes(), name(29));
    EXPECT_EQ(labels[31], kSummary);
}

TEST(TeamMenuLabels, TakeANameCutToItsCapacity) {
    auto bytes = dataFileBytes(plainCompetitionRecord(), {namedTeam("Alma")});
    bytes[511] = 99;  // the team's name: capacity 20
    for (std::size_t i = 512; i < 532; ++i) bytes[i] = 'N';
    EXPECT_EQ(teamMenuLabels(*loadBytes(bytes))[1].bytes(), std::string(20, 'N'));
}

}  // namespace
}  // namespace zk
