// The report makes every list and team sheet on the one competition it
// loaded, through the screens' steps, one after the other: what one step
// brings up to date (the day scores and totals again, the places) never
// changes what another list or sheet shows. On the sample competitions,
// each list and sheet made in a run of all of them, in either order, is the
// one made alone from the competition as loaded and scored.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "report/ranking_rows.h"
#include "report/team_sheet.h"
#include "scoring/score_competition.h"
#include "support/data_files.h"
#include "support/real6_values.h"
#include "support/sample_competitions.h"

namespace zk::report {
namespace {

using test::SampleCompetition;

constexpr int Overall = 0;

std::vector<RankingRow> listOf(Competition& competition, int list) {
    return list == Overall ? overallRanking(competition) : dayRanking(competition, list);
}

void expectSameRows(const std::vector<RankingRow>& actual, const std::vector<RankingRow>& alone) {
    ASSERT_EQ(actual.size(), alone.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        EXPECT_EQ(actual[k].place, alone[k].place);
        EXPECT_EQ(actual[k].team, alone[k].team);
        EXPECT_EQ(actual[k].name, alone[k].name);
        EXPECT_EQ(actual[k].points, alone[k].points);
        EXPECT_EQ(test::hexBytes(actual[k].value), test::hexBytes(alone[k].value));
        EXPECT_EQ(actual[k].vetel, alone[k].vetel);
        EXPECT_EQ(actual[k].mark, alone[k].mark);
        EXPECT_EQ(actual[k].separatorBefore, alone[k].separatorBefore);
    }
}

void expectSameSheet(const TeamSheet& actual, const TeamSheet& alone) {
    EXPECT_EQ(actual.team, alone.team);
    EXPECT_EQ(actual.name, alone.name);
    for (std::size_t k = 0; k < actual.items.size(); ++k) {
        SCOPED_TRACE("item " + std::to_string(k + 1));
        EXPECT_EQ(actual.items[k].brought, alone.items[k].brought);
        EXPECT_EQ(actual.items[k].weighted, alone.items[k].weighted);
        EXPECT_EQ(actual.items[k].maximum, alone.items[k].maximum);
        EXPECT_EQ(test::hexBytes(actual.items[k].broughtValue), test::hexBytes(alone.items[k].broughtValue));
    }
    EXPECT_EQ(actual.total, alone.total);
    EXPECT_EQ(actual.fifth, alone.fifth);
    EXPECT_EQ(test::hexBytes(actual.totalValue), test::hexBytes(alone.totalValue));
    EXPECT_EQ(actual.place, alone.place);
}

class OneCompetition : public ::testing::TestWithParam<SampleCompetition> {
protected:
    void SetUp() override {
        started = test::loadBytes(test::bytesOf(GetParam()));
        scoreCompetition(*started);
    }
    std::vector<RankingRow> alone(int list) {
        auto copy = std::make_unique<Competition>(*started);
        return listOf(*copy, list);
    }
    TeamSheet aloneSheet(int team) {
        auto copy = std::make_unique<Competition>(*started);
        return teamSheet(*copy, team);
    }
    std::unique_ptr<Competition> started;
};

TEST_P(OneCompetition, ListsThenSheetsAsEachAlone) {
    auto comp = std::make_unique<Competition>(*started);
    for (int list = Overall; list <= Days; ++list) {
        SCOPED_TRACE("list " + std::to_string(list));
        expectSameRows(listOf(*comp, list), alone(list));
    }
    for (int team = 1; team <= comp->teamCount; ++team) {
        SCOPED_TRACE("team " + std::to_string(team));
        expectSameSheet(teamSheet(*comp, team), aloneSheet(team));
    }
}

TEST_P(OneCompetition, SheetsThenListsBackwardsAsEachAlone) {
    auto comp = std::make_unique<Competition>(*started);
    for (int team = comp->teamCount; team >= 1; --team) {
        SCOPED_TRACE("team " + std::to_string(team));
        expectSameSheet(teamSheet(*comp, team), aloneSheet(team));
    }
    for (int list = Days; list >= Overall; --list) {
        SCOPED_TRACE("list " + std::to_string(list));
        expectSameRows(listOf(*comp, list), alone(list));
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, OneCompetition, ::testing::ValuesIn(test::allSampleCompetitions()));

}  // namespace
}  // namespace zk::report
