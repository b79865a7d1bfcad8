// The day sheet's step (computeDaySheet) without a screen: which fields of
// the competition it brings up to date and which values it gives back, on
// the sample competitions of the tests and on a hand-made pair of teams.
// Expected values worked out by hand from the scoring rules.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/competition.h"
#include "scoring/score_competition.h"
#include "results/day_sheet_values.h"
#include "support/competition_changes.h"
#include "support/data_files.h"
#include "support/real6_values.h"
#include "support/sample_competitions.h"

namespace zk {
namespace {

using namespace zk::test;

// A sample competition as the viewer holds it after start-up: loaded and
// scored.
std::unique_ptr<Competition> startedUp(const SampleCompetition& sample) {
    std::unique_ptr<Competition> competition = loadBytes(bytesOf(sample));
    scoreCompetition(*competition);
    return competition;
}

FieldNames unite(FieldNames a, const FieldNames& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// ---- The one team of the sample "one team", by hand ---------------------
//
// Team 0 of the samples, every day with the maxima 66 (time) and 34 (tasks)
// and no Vétel rule; start 08:00:00 + 600 s × day, waiting 60 s × (day mod
// 4), running time 9000 + 97 × (3 × day mod 29) s, tasks = day, test =
// 2 × day, capture 100 + 11 × day, Vétel 1 + day mod 4, partial distance on
// day 3, stale places 1, 2, 0, 1. Alone, it holds every best.

struct OneTeamCase {
    const char* name;
    int day;
    const char* start;
    const char* finish;
    const char* wait;
    const char* runTime;
    const char* vetelFirst;
    const char* vetelLast;
    bool completed;
    const char* runSeconds;
    const char* tasksFirst;
    const char* tasksLast;
    std::int32_t bestSeconds;
    long double timePoints;
    long double tasksPoints;
    long double dayPoints;
    FieldNames changed;
};

void PrintTo(const OneTeamCase& c, std::ostream* os) { *os << c.name; }

const OneTeamCase oneTeamCases[] = {
    // 9291 s = 02:34:51, the stored time: nothing to recompute, and as loaded
    // the day stands scored and the team placed.
    {"Day1NothingChanges", 1, "08:10:00", "10:45:51", "00:01:00", "02:34:51", "2  ", "  2", true, "    9291",
     "1       ", "       1", 9291, 66, 34, 100, {}},
    // Not yet placed: the Vétel panel's rule (no Vétel rule on the day) makes
    // the stored partial distance a full one, so the points loaded halved
    // (33 + 17) become whole; the team is placed first.
    {"Day3CompletionDerived", 3, "08:30:00", "11:17:33", "00:03:00", "02:44:33", "4  ", "  4", true, "    9873",
     "3       ", "       3", 9873, 66, 34, 100,
     FieldNames{entryField(1, 3, "completed"), entryField(1, 3, "dayPlace"), scoreField(1, 3, "timePoints"),
                scoreField(1, 3, "tasksPoints"), scoreField(1, 3, "dayPoints")}},
    // 10164 s = 02:49:24; the frame game result 0 gives best 0 and 0 points,
    // as stored.
    {"Day4WithTheFrameGame", 4, "08:40:00", "11:29:24", "00:00:00", "02:49:24", "1  ", "  1", true, "   10164",
     "4       ", "       4", 10164, 66, 34, 100, {}},
};

class OneTeamSheet : public ::testing::TestWithParam<OneTeamCase> {};

TEST_P(OneTeamSheet, FieldsUpdatedAndValuesReturned) {
    const OneTeamCase& c = GetParam();
    const std::unique_ptr<Competition> loaded = startedUp(oneTeam());
    auto comp = std::make_unique<Competition>(*loaded);

    const DaySheet sheet = computeDaySheet(*comp, 1, c.day);

    EXPECT_EQ(changedFields(*loaded, *comp), c.changed);
    const DayEntryValues& e = sheet.entry;
    EXPECT_EQ(e.start.shown.bytes(), c.start);
    EXPECT_EQ(e.finish.shown.bytes(), c.finish);
    EXPECT_EQ(e.wait.shown.bytes(), c.wait);
    EXPECT_EQ(e.start.beeps + e.finish.beeps + e.wait.beeps, 0);
    EXPECT_EQ(e.runTime.bytes(), c.runTime);
    EXPECT_EQ(e.vetel.first.shown.bytes(), c.vetelFirst);
    EXPECT_EQ(e.vetel.last.bytes(), c.vetelLast);
    EXPECT_EQ(e.completed, c.completed);
    EXPECT_FALSE(e.disqualified);
    EXPECT_EQ(e.runSeconds.bytes(), c.runSeconds);
    EXPECT_EQ(e.tasks.first.shown.bytes(), c.tasksFirst);
    EXPECT_EQ(e.tasks.last.bytes(), c.tasksLast);
    EXPECT_EQ(e.tasks.first.beeps, 0);
    // Test and capture have no maximum: no row, nothing to show.
    EXPECT_TRUE(e.capture.last.empty());
    EXPECT_TRUE(e.test.last.empty());
    EXPECT_FALSE(e.recomputeNeeded);

    const DaySheetValues& v = sheet.values;
    EXPECT_TRUE(v.time.shown);
    EXPECT_TRUE(v.tasks.shown);
    EXPECT_FALSE(v.capture.shown);
    EXPECT_FALSE(v.test.shown);
    EXPECT_EQ(v.time.best, c.bestSeconds);
    EXPECT_EQ(v.tasks.best, c.day);
    EXPECT_EQ(v.time.maximum, 66);
    EXPECT_EQ(v.tasks.maximum, 34);
    EXPECT_EQ(v.time.points, points(c.timePoints));
    EXPECT_EQ(v.tasks.points, points(c.tasksPoints));
    EXPECT_EQ(v.dayPoints, points(c.dayPoints));
    EXPECT_EQ(v.place, 1);
    EXPECT_EQ(v.warning, DaySheetWarning::None);

    EXPECT_EQ(sheet.hasFrameGame, c.day == 4);
    EXPECT_TRUE(sheet.awaitsFinalKey);
    if (c.day == 4) {
        EXPECT_EQ(sheet.frameGame.result.first.shown.bytes(), "0     ");
        EXPECT_EQ(sheet.frameGame.result.last.bytes(), "     0");
        EXPECT_EQ(sheet.frameGame.best, 0);
        EXPECT_EQ(sheet.frameGame.points, Real6{});
    }
}

INSTANTIATE_TEST_SUITE_P(Days, OneTeamSheet, ::testing::ValuesIn(oneTeamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A derived running time that asks for the whole day -----------------
//
// Day 1, maxima 66 (time) and 34 (tasks), no Vétel rule. Alfa: 3600 s,
// tasks 17, placed, scored 66 + 34 = 100, total 100; the day's stored best
// is its 3600 s. Béta: 08:00:00 to 08:50:00 without waiting, but its stored
// running time is still "00:00:00" and 0 s; tasks 17; not yet placed.
// Béta's sheet derives 3000 s, below the stored best: the whole day is
// recomputed. Best 3000 s; Béta 66 + 34 = 100, Alfa 66 / 3600 × 3000 + 34
// = 55 + 34 = 89; totals 89 and 100; Béta first.
TEST(DaySheetStep, ADerivedTimeBelowTheBestRecomputesTheDayAndTheTotals) {
    auto comp = std::make_unique<Competition>();
    comp->teamCount = 2;
    comp->dayMaxima[1] = {66, 34, 0, 0};
    DayEntry& a = comp->teams[1].days[1];
    a.startTime = "08:00:00";
    a.finishTime = "09:00:00";
    a.waitTime = "00:00:00";
    a.runTime = "01:00:00";
    a.runSeconds = 3600;
    a.tasksResult = 17;
    a.dayPlace = 1;
    comp->teams[1].scores[1] = {points(66), points(34), Real6{}, Real6{}, points(100)};
    comp->teams[1].totalPoints = points(100);
    DayEntry& b = comp->teams[2].days[1];
    b.startTime = "08:00:00";
    b.finishTime = "08:50:00";
    b.waitTime = "00:00:00";
    b.runTime = "00:00:00";
    b.runSeconds = 0;
    b.tasksResult = 17;
    comp->dayBests[1] = {3600, 17, 0, 0};
    const auto before = std::make_unique<Competition>(*comp);

    const DaySheet sheet = computeDaySheet(*comp, 2, 1);

    EXPECT_TRUE(sheet.entry.recomputeNeeded);
    EXPECT_EQ(sheet.entry.runTime.bytes(), "00:50:00");
    EXPECT_EQ(sheet.entry.runSeconds.bytes(), "    3000");
    EXPECT_EQ(sheet.values.time.best, 3000);
    EXPECT_NEAR(sheet.values.time.points.value(), 66, 1e-9L);
    EXPECT_NEAR(sheet.values.dayPoints.value(), 100, 1e-9L);
    EXPECT_EQ(sheet.values.place, 1);
    EXPECT_FALSE(sheet.hasFrameGame);

    EXPECT_EQ(b.runSeconds, 3000);
    EXPECT_NEAR(comp->teams[1].scores[1].timePoints.value(), 55, 1e-9L);
    EXPECT_NEAR(comp->teams[1].scores[1].dayPoints.value(), 89, 1e-9L);
    EXPECT_NEAR(comp->teams[1].totalPoints.value(), 89, 1e-9L);
    EXPECT_NEAR(comp->teams[2].totalPoints.value(), 100, 1e-9L);
    // Alfa keeps its stale place: only the sheet's team is placed.
    EXPECT_EQ(a.dayPlace, 1);
    const FieldNames expected{entryField(2, 1, "runTime"),      entryField(2, 1, "runSeconds"),
                              entryField(2, 1, "dayPlace"),     scoreField(2, 1, "timePoints"),
                              scoreField(2, 1, "tasksPoints"),  scoreField(2, 1, "dayPoints"),
                              scoreField(1, 1, "timePoints"),   scoreField(1, 1, "dayPoints"),
                              "dayBests[1].bestSeconds",        teamField(1, "totalPoints"),
                              teamField(2, "totalPoints")};
    EXPECT_EQ(changedFields(*before, *comp), expected);
}

// Day 4, tasks only (maximum 100). Alfa: tasks 20, Béta: tasks 10, below
// the stored best 20, so Béta's sheet recomputes the day and the totals:
// Alfa 100, Béta 100 / 20 × 10 = 50. Only then comes the frame game (Alfa
// 50, Béta 25, maximum 100): best 50, Béta 100 × 25 / 50 = 50 points, which
// its total of 50 does not hold yet.
TEST(DaySheetStep, OnDay4TheTotalsComeBeforeTheFrameGamePoints) {
    auto comp = std::make_unique<Competition>();
    comp->teamCount = 2;
    comp->dayMaxima[4] = {0, 100, 0, 0};
    comp->frameGameMax = points(100);
    comp->teams[1].days[4].tasksResult = 20;
    comp->teams[2].days[4].tasksResult = 10;
    comp->teams[1].frameGameResult = 50;
    comp->teams[2].frameGameResult = 25;
    comp->dayBests[4] = {0, 20, 0, 0};

    const DaySheet sheet = computeDaySheet(*comp, 2, 4);

    EXPECT_TRUE(sheet.entry.recomputeNeeded);
    EXPECT_NEAR(sheet.values.dayPoints.value(), 50, 1e-9L);
    EXPECT_EQ(sheet.values.place, 2);
    ASSERT_TRUE(sheet.hasFrameGame);
    EXPECT_EQ(sheet.frameGame.best, 50);
    EXPECT_NEAR(sheet.frameGame.points.value(), 50, 1e-9L);
    EXPECT_NEAR(comp->teams[2].frameGamePoints.value(), 50, 1e-9L);
    EXPECT_EQ(comp->teams[1].frameGamePoints, Real6{});
    EXPECT_NEAR(comp->teams[1].totalPoints.value(), 100, 1e-9L);
    EXPECT_NEAR(comp->teams[2].totalPoints.value(), 50, 1e-9L);
}

// ---- Every team and day of the samples -----------------------------------

// What the step may change of a competition: the team's day entry as the
// panels derive it and its place, its day score, the day's bests; with the
// recompute every team's day score and every total; on day 4 the frame
// game's best and the team's frame game points.
FieldNames mayChange(const Competition& competition, int team, int day, bool recomputed) {
    FieldNames names = unite(scoreFields(team, day), bestFields(day));
    for (const char* f : {"runTime", "runSeconds", "completed", "disqualified", "dayPlace"}) {
        names.insert(entryField(team, day, f));
    }
    if (recomputed) {
        for (int i = 1; i <= competition.teamCount; ++i) {
            names = unite(names, scoreFields(i, day));
            names.insert(teamField(i, "totalPoints"));
        }
    }
    if (day == 4) {
        names.insert("frameGameBest");
        names.insert(teamField(team, "frameGamePoints"));
    }
    return names;
}

class DaySheetStepOnSamples : public ::testing::TestWithParam<SampleCompetition> {};

TEST_P(DaySheetStepOnSamples, ChangesOnlyWhatTheSheetBringsUpToDateAndReturnsItAsStored) {
    const std::unique_ptr<Competition> loaded = startedUp(GetParam());
    int changing = 0;
    for (int team = 1; team <= loaded->teamCount; ++team) {
        for (int day = 1; day <= Days; ++day) {
            SCOPED_TRACE("team " + std::to_string(team) + ", day " + std::to_string(day));
            auto comp = std::make_unique<Competition>(*loaded);
            const DaySheet sheet = computeDaySheet(*comp, team, day);

            const FieldNames changed = changedFields(*loaded, *comp);
            const FieldNames allowed = mayChange(*comp, team, day, sheet.entry.recomputeNeeded);
            for (const std::string& name : changed) EXPECT_TRUE(allowed.count(name) == 1) << name;
            changing += changed.empty() ? 0 : 1;

            // What it returns is what it leaves stored.
            const TeamRecord& record = comp->teams[team];
            const DayEntry& entry = record.days[day];
            const DayScore& score = record.scores[day];
            const DayBests& bests = comp->dayBests[day];
            EXPECT_EQ(sheet.entry.runTime.bytes(), entry.runTime.str());
            EXPECT_EQ(sheet.entry.completed, entry.completed == 1);
            EXPECT_EQ(sheet.entry.disqualified, entry.disqualified == 1);
            EXPECT_TRUE(entry.completed <= 1 && entry.disqualified <= 1);
            EXPECT_EQ(sheet.values.time.own, entry.runSeconds);
            EXPECT_EQ(sheet.values.time.best, bests.bestSeconds);
            EXPECT_EQ(sheet.values.capture.best, bests.bestCapture);
            EXPECT_EQ(sheet.values.tasks.best, bests.bestTasks);
            EXPECT_EQ(sheet.values.test.best, bests.bestTest);
            EXPECT_EQ(sheet.values.time.points, score.timePoints);
            EXPECT_EQ(sheet.values.capture.points, score.capturePoints);
            EXPECT_EQ(sheet.values.tasks.points, score.tasksPoints);
            EXPECT_EQ(sheet.values.test.points, score.testPoints);
            EXPECT_EQ(sheet.values.dayPoints, score.dayPoints);
            EXPECT_EQ(sheet.values.place, entry.dayPlace);
            EXPECT_GE(sheet.values.place, 1);
            EXPECT_EQ(sheet.hasFrameGame, day == 4);
            if (day == 4) {
                EXPECT_EQ(sheet.frameGame.best, comp->frameGameBest);
                EXPECT_EQ(sheet.frameGame.points, record.frameGamePoints);
            }
            EXPECT_EQ(sheet.awaitsFinalKey, day == 4 || entry.completed != 0);
        }
    }
    // The samples hold stale places, stored times of 0 and partial distances
    // that the step brings up to date: with teams, some sheet changes things.
    if (loaded->teamCount > 0) {
        EXPECT_GT(changing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, DaySheetStepOnSamples, ::testing::ValuesIn(allSampleCompetitions()));

// The completion flags are stored as 1 or 0 whatever the file held, for a
// placed team too.
TEST(DaySheetStep, StoredFlagsOfAPlacedTeamAreKeptAsOneOrZero) {
    auto comp = std::make_unique<Competition>();
    comp->teamCount = 1;
    DayEntry& e = comp->teams[1].days[2];
    e.dayPlace = 3;
    e.completed = 7;
    e.disqualified = 255;
    const DaySheet sheet = computeDaySheet(*comp, 1, 2);
    EXPECT_TRUE(sheet.entry.completed);
    EXPECT_TRUE(sheet.entry.disqualified);
    EXPECT_EQ(e.completed, 1);
    EXPECT_EQ(e.disqualified, 1);
    EXPECT_EQ(sheet.values.warning, DaySheetWarning::Disqualified);
}

// Refused stored values: their beeps are counted for the drawing, the
// running time stays as stored, the counts are shown as stored.
TEST(DaySheetStep, RefusedTimesAndCountsKeepTheirValuesAndCarryTheirBeeps) {
    auto comp = std::make_unique<Competition>();
    comp->teamCount = 1;
    comp->dayMaxima[1] = {25, 25, 25, 25};
    DayEntry& e = comp->teams[1].days[1];
    e.startTime = "12:30:5";  // filled with a blank: no time
    e.finishTime = "13:00:00";
    e.waitTime = "00:10:0";
    e.runTime = "01:02:03";
    e.runSeconds = 3723;
    e.tasksResult = 6000;
    e.captureResult = 12;
    const DaySheet sheet = computeDaySheet(*comp, 1, 1);
    EXPECT_EQ(sheet.entry.start.shown.bytes(), "12:30:5 ");
    EXPECT_EQ(sheet.entry.start.beeps, 1);
    EXPECT_EQ(sheet.entry.finish.beeps, 0);
    EXPECT_EQ(sheet.entry.wait.beeps, 1);
    EXPECT_EQ(sheet.entry.runTime.bytes(), "01:02:03");
    EXPECT_EQ(e.runSeconds, 3723);
    EXPECT_EQ(sheet.entry.tasks.first.shown.bytes(), "6000    ");
    EXPECT_EQ(sheet.entry.tasks.first.beeps, 1);
    EXPECT_EQ(sheet.entry.tasks.last.bytes(), "    6000");
    EXPECT_EQ(sheet.entry.capture.first.shown.bytes(), "12      ");
    EXPECT_EQ(sheet.entry.capture.first.beeps, 0);
    EXPECT_EQ(sheet.entry.capture.last.bytes(), "      12");
    EXPECT_EQ(e.tasksResult, 6000);
}

}  // namespace
}  // namespace zk
