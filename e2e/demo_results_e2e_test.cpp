// The golden reports of the demo, which the screens' end-to-end tests and
// the report's own tests both read, hold the places and points worked out
// by hand (demo_results.h): made again from a program that scores wrongly,
// they fail here.

#include <gtest/gtest.h>

#include <string>

#include "demo_results.h"

namespace zk::test::demo {
namespace {

TEST(DemoResultsE2E, TheGoldenReportsHoldThePlacesAndPointsWorkedOutByHand) {
    const std::vector<OverallLine> overall = overallRanking();
    for (const HandWorkedPlace& expected : handWorkedPlaces()) {
        SCOPED_TRACE(std::string(expected.name) + (expected.day == 0 ? " overall" : " day " + std::to_string(expected.day)));
        bool found = false;
        if (expected.day == 0) {
            for (const OverallLine& line : overall) {
                if (line.name != expected.name) continue;
                found = true;
                EXPECT_EQ(line.place, expected.place);
                EXPECT_EQ(line.points, expected.points);
            }
        } else {
            for (const RankingLine& line : dayRanking(expected.day)) {
                if (line.separator || line.name != expected.name) continue;
                found = true;
                EXPECT_EQ(line.place, expected.place);
                EXPECT_EQ(line.points, expected.points);
            }
        }
        EXPECT_TRUE(found) << "not in the golden ranking";
    }
}

}  // namespace
}  // namespace zk::test::demo
