// The scoring that follows every load: each day, then the totals, over the
// stale values the file brings.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/loader.h"
#include "scoring/score_competition.h"
#include "support/data_files.h"
#include "support/real6_values.h"

namespace zk {
namespace {

using test::namedTeam;
using test::plainCompetitionRecord;

TEST(ScoreCompetition, ScoresEveryDayAndThenTheTotals) {
    TeamRecord fast = namedTeam("Gyors");
    TeamRecord slow = namedTeam("Lassú");
    for (int d = 1; d <= Days; ++d) {
        fast.days[d].runSeconds = 3600;
        fast.days[d].tasksResult = 17;
        slow.days[d].runSeconds = 4500;
        slow.days[d].tasksResult = 10;
        fast.scores[d].dayPoints = zk::test::points(1.0L);  // stale values of the file
        slow.scores[d].timePoints = zk::test::points(1.0L);
    }
    fast.frameGamePoints = zk::test::points(40.0L);  // stands: not recomputed
    fast.totalPoints = zk::test::points(1.0L);
    const auto bytes = test::dataFileBytes(plainCompetitionRecord(), {slow, fast});
    LoadResult load = loadCompetitionFromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(load.loaded());
    const std::unique_ptr<Competition> c = load.takeCompetition();
    ASSERT_EQ(c->teamCount, 2);
    const TeamRecord& first = c->teams[1];
    const TeamRecord& second = c->teams[2];
    ASSERT_EQ(first.teamName.view(), "Gyors");
    // Loading alone keeps what the file says.
    ASSERT_EQ(first.scores[1].dayPoints.value(), 1.0L);

    scoreCompetition(*c);

    for (int d = 1; d <= Days; ++d) {
        EXPECT_EQ(c->dayBests[d].bestSeconds, 3600) << "day " << d;
        EXPECT_EQ(first.scores[d].timePoints.value(), 66.0L) << "day " << d;
        EXPECT_EQ(first.scores[d].tasksPoints.value(), 34.0L) << "day " << d;
        EXPECT_EQ(first.scores[d].dayPoints.value(), 100.0L) << "day " << d;
        // 66 / 4500 * 3600 = 52.8 and 34 / 17 * 10 = 20.
        EXPECT_EQ(second.scores[d].timePoints, zk::test::points(52.8L)) << "day " << d;
        EXPECT_EQ(second.scores[d].tasksPoints.value(), 20.0L) << "day " << d;
    }
    EXPECT_EQ(first.frameGamePoints.value(), 40.0L);
    // 100 + 100 + 1.5 * 100 + 100 + 0.5 * 40: the totals come after the days.
    EXPECT_EQ(first.totalPoints.value(), 470.0L);
}

}  // namespace
}  // namespace zk
