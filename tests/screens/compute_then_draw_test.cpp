// The screens compute, then draw: on the sample competitions, each screen
// leaves the competition exactly as its step alone does (computeDaySheet,
// computeTeamSummary, computeOverallRanking, computeDayRanking), and drawing
// the values a step gave changes nothing of it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scoring/score_competition.h"
#include "screens/day_panels.h"
#include "results/day_sheet_values.h"
#include "results/ranking_lines.h"
#include "screens/screen_fixtures.h"
#include "screens/screens.h"
#include "results/summary_items.h"
#include "support/competition_changes.h"
#include "support/data_files.h"
#include "support/sample_competitions.h"

namespace zk {
namespace {

using namespace zk::test;

class ComputeThenDraw : public ScreenTest, public ::testing::WithParamInterface<SampleCompetition> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        started = loadBytes(bytesOf(GetParam()));
        scoreCompetition(*started);
    }

    // The screen's competition and the step's, both as after start-up.
    std::unique_ptr<Competition> fresh() {
        comp = *started;
        return std::make_unique<Competition>(*started);
    }

    void expectSameAs(const Competition& stepped) {
        const FieldNames differing = changedFields(stepped, comp);
        EXPECT_TRUE(differing.empty()) << "first differing field: " << *differing.begin();
        EXPECT_EQ(con.pendingKeys(), 0u);
    }

    std::unique_ptr<Competition> started;
};

TEST_P(ComputeThenDraw, TheDaySheetChangesWhatItsStepChangesAndNoMore) {
    for (int team = 1; team <= started->teamCount; ++team) {
        for (int day = 1; day <= Days; ++day) {
            SCOPED_TRACE("team " + std::to_string(team) + ", day " + std::to_string(day));
            const std::unique_ptr<Competition> stepped = fresh();
            const DaySheet sheet = computeDaySheet(*stepped, team, day);
            // The warning's key, then the final one.
            if (sheet.values.warning != DaySheetWarning::None) con.pushKey(' ');
            if (sheet.awaitsFinalKey) con.pushKey(' ');

            showDaySheet(context, team, day);

            expectSameAs(*stepped);
        }
    }
}

TEST_P(ComputeThenDraw, DrawingTheDayPanelsFromTheirValuesChangesNothing) {
    for (int team = 1; team <= started->teamCount; ++team) {
        for (int day = 1; day <= Days; ++day) {
            SCOPED_TRACE("team " + std::to_string(team) + ", day " + std::to_string(day));
            fresh();
            const DaySheet sheet = computeDaySheet(comp, team, day);
            const auto snapshot = std::make_unique<Competition>(comp);

            tk.openWindow(33, 2, 78, 23, ""_cp852);
            showTimesPanel(tk, sheet.entry);
            showVetelPanel(tk, sheet.entry);
            showRunSecondsPanel(tk, sheet.entry);
            showCapturePanel(tk, sheet.entry);
            showTasksPanel(tk, sheet.entry);
            showTestPanel(tk, sheet.entry);
            showFrameGamePanel(tk, sheet.frameGame);
            tk.closeWindow(33, 2, 78, 23);

            EXPECT_TRUE(changedFields(*snapshot, comp).empty());
            EXPECT_EQ(keyReadCount(con), 0);
        }
    }
}

TEST_P(ComputeThenDraw, TheOverallSheetChangesWhatItsStepChangesAndNoMore) {
    for (int team = 1; team <= started->teamCount; ++team) {
        SCOPED_TRACE("team " + std::to_string(team));
        const std::unique_ptr<Competition> stepped = fresh();
        computeTeamSummary(*stepped, team);
        con.pushKey(' ');
        showTeamSummary(context, team);
        expectSameAs(*stepped);
    }
}

TEST_P(ComputeThenDraw, TheRankingsChangeWhatTheirStepsChangeAndNoMore) {
    {
        const std::unique_ptr<Competition> stepped = fresh();
        computeOverallRanking(*stepped);
        con.pushKey(' ');
        showOverallRanking(context);
        expectSameAs(*stepped);
    }
    for (int day = 1; day <= Days; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const std::unique_ptr<Competition> stepped = fresh();
        computeDayRanking(*stepped, day);
        con.pushKey(' ');
        showDayRanking(context, day);
        expectSameAs(*stepped);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ComputeThenDraw, ::testing::ValuesIn(allSampleCompetitions()));

}  // namespace
}  // namespace zk
