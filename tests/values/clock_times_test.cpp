#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/competition.h"
#include "support/check_cases.h"
#include "values/clock_times.h"

namespace zk {
namespace {

TEST(TimeToSeconds, ReadsHoursMinutesAndSecondsWithoutRangeTests) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"00:00:00", 0},
        {"00:12:34", 754},
        {"24:00:00", 86400},
        {"48:00:00", 172800},
        {"25:30:00", 91800},
        {"00:99:00", 5940},  // no range test on the parts
        {"99:99:99", 362439},
        {"12:30:5", 45005},
        {"7 :00:00", 0},          // the hours part "7 " has a trailing space
        {" 7:01:02", 25262},      // a leading space is skipped
        {"xx:01:02", 62},         // a part that is no number counts as 0
        {"12:30", 45000},         // the missing seconds count as 0
        {"", 0},
        {"01:00:0012345", 3600},  // only the first 8 characters are read
        {"-1:00:00", -3600},
        {"$A:00:00", 36000},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(timeToSeconds(text), seconds) << '"' << text << '"';
}

TEST(SecondsToTime, WritesTwoColumnPartsWithTruncatingDivision) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "00:00:00"},
        {5, "00:00:05"},
        {754, "00:12:34"},
        {45005, "12:30:05"},
        {86400, "24:00:00"},
        {172800, "48:00:00"},
        {360000, "100:00:00"},
        {-5, "00:00:-5"},
        {-30, "00:00:-30"},
        {-3600, "-1:00:00"},
        {-3661, "-1:-1:-1"},
        {-18000, "-5:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(secondsToTime(seconds), text) << seconds;
}

TEST(CheckTime, AcceptsZeroToFortyEightHoursWithoutABeep) {
    test::expectEveryCheck(checkTime, test::acceptedTimes, {true, 0});
}

TEST(CheckTime, RefusesWithOneErrorBeep) { test::expectEveryCheck(checkTime, test::refusedTimes, {false, 1}); }

TEST(AddTimes, AddsAndCutsToEightCharacters) {
    EXPECT_EQ(addTimes("09:00:00", "00:30:00"), "09:30:00");
    EXPECT_EQ(addTimes("47:00:00", "47:00:00"), "94:00:00");
    EXPECT_EQ(addTimes("48:00:00", "48:00:00"), "96:00:00");
    EXPECT_EQ(addTimes("00:00:00", "00:00:00"), "00:00:00");
    EXPECT_EQ(addTimes("60:00:00", "40:00:00"), "100:00:0");  // 100:00:00 cut to a time text
}

TEST(TimeDifference, TakesAnEarlierLaterTimeToLieOnTheNextDay) {
    EXPECT_EQ(timeDifference("10:00:00", "10:00:00"), "00:00:00");
    EXPECT_EQ(timeDifference("09:30:00", "13:15:20"), "03:45:20");
    EXPECT_EQ(timeDifference("23:10:00", "01:05:00"), "01:55:00");
    EXPECT_EQ(timeDifference("30:00:00", "01:00:00"), "-5:00:00");  // one day is added once only
    EXPECT_EQ(timeDifference("00:00:00", "48:00:00"), "48:00:00");
}

class RunTime : public ::testing::Test {
protected:
    DayEntry& entry(int team, int day) { return competition->teams[team].days[day]; }
    std::unique_ptr<Competition> competition = std::make_unique<Competition>();
};

TEST_F(RunTime, IsFinishLessStartAndWaiting) {
    struct Case {
        const char* start;
        const char* wait;
        const char* finish;
        const char* runTime;
        std::int32_t runSeconds;
    };
    const Case cases[] = {
        {"09:00:00", "00:30:00", "13:15:20", "03:45:20", 13520},
        {"23:10:00", "00:00:00", "01:05:00", "01:55:00", 6900},
        {"10:00:00", "00:00:00", "10:00:00", "00:00:00", 0},
        {"00:00:00", "00:00:00", "00:00:00", "00:00:00", 0},
        {"20:00:00", "05:30:00", "02:00:00", "00:30:00", 1800},  // 25:30:00 to 02:00:00
        {"08:00:00", "00:15:00", "07:00:00", "22:45:00", 81900},
    };
    for (const auto& c : cases) {
        DayEntry& e = entry(5, 2);
        e.startTime = c.start;
        e.waitTime = c.wait;
        e.finishTime = c.finish;
        e.runTime = "11:11:11";
        e.runSeconds = 12345;
        computeRunTime(*competition, 5, 2);
        EXPECT_EQ(e.runTime, c.runTime) << c.start << " + " << c.wait << " -> " << c.finish;
        EXPECT_EQ(e.runSeconds, c.runSeconds) << c.start << " + " << c.wait << " -> " << c.finish;
    }
}

TEST_F(RunTime, TouchesOnlyTheGivenTeamAndDay) {
    entry(3, 4).startTime = "09:00:00";
    entry(3, 4).finishTime = "10:00:00";
    computeRunTime(*competition, 3, 4);
    EXPECT_EQ(entry(3, 4).runSeconds, 3600);
    EXPECT_EQ(entry(3, 3).runTime, "00:00:00");
    EXPECT_EQ(entry(4, 4).runTime, "00:00:00");
    EXPECT_EQ(entry(3, 3).runSeconds, 0);
}

// Start plus waiting more than a day after the finish would give a negative
// duration, which the running time field cannot hold: the team has no time.
TEST_F(RunTime, ANegativeDurationIsStoredAsNoTime) {
    const std::pair<const char*, const char*> cases[] = {
        {"30:00:00", "00:00:00"},  // -5:00:00
        {"24:00:00", "24:00:00"},  // -23:00:00 against 01:00:00
        {"48:00:00", "48:00:00"},
    };
    for (const auto& [start, wait] : cases) {
        DayEntry& e = entry(1, 1);
        e.startTime = start;
        e.waitTime = wait;
        e.finishTime = "01:00:00";
        e.runSeconds = 777;
        computeRunTime(*competition, 1, 1);
        EXPECT_EQ(e.runTime, "00:00:00") << start << " + " << wait;
        EXPECT_EQ(e.runSeconds, 0) << start << " + " << wait;
    }
}

}  // namespace
}  // namespace zk
