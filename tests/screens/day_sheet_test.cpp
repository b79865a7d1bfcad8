#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "screens/screens.h"
#include "screens/sheet_fixtures.h"

namespace zk {
namespace {

using namespace zk::test;


class DaySheetTest : public SheetTest {
protected:
    std::string row(int y) const { return at(1, y, 44); }

    // Day 1 with all four dimensions: maxima 40 (time), 30 (tasks), 5 (test),
    // 25 (capture), no Vétel rule, state as after loading.
    //   Alfa: 09:00:00 + 00:30:00 -> 13:15:20 = 13520 s, tasks 17, test 8, capture 12
    //   Béta: 09:00:00 -> 12:00:00 = 10800 s, tasks 10, test 10, capture 20
    // Bests 10800, 17, 10, 20. Alfa's stored day points are stale (99): only
    // a recompute of the day replaces them with 40/13520*10800 + 30 + 4 + 15
    // = 80.9527.
    void buildDayOne() {
        comp.teamCount = 2;
        comp.teams[1].teamName = cp("Alfa");
        comp.teams[2].teamName = cp("Béta");
        comp.dayMaxima[1] = {40, 30, 5, 25};
        setTimes(1, 1, "09:00:00", "13:15:20", "00:30:00");
        DayEntry& a = entry(1, 1);
        a.runTime = "03:45:20";
        a.runSeconds = 13520;
        a.tasksResult = 17;
        a.testResult = 8;
        a.captureResult = 12;
        comp.teams[1].scores[1].dayPoints = points(99);
        comp.teams[1].totalPoints = points(99);
        setTimes(2, 1, "09:00:00", "12:00:00", "00:00:00");
        DayEntry& b = entry(2, 1);
        b.runTime = "03:00:00";
        b.runSeconds = 10800;
        b.tasksResult = 10;
        b.testResult = 10;
        b.captureResult = 20;
        comp.dayBests[1] = {10800, 17, 10, 20};
    }

    // Days 2 and 4 with maxima 66 (time) and 34 (tasks). Alfa holds every
    // best (3600 s, tasks 17), so its sheet asks for no recompute; it has
    // been placed (place 1), so its stored flags stand.
    void buildAlfaBest(int day) {
        comp.teamCount = 2;
        comp.teams[1].teamName = cp("Alfa");
        comp.teams[2].teamName = cp("Béta");
        comp.dayMaxima[day] = {66, 34, 0, 0};
        setTimes(1, day, "08:00:00", "09:00:00", "00:00:00");
        entry(1, day).runTime = "01:00:00";
        entry(1, day).runSeconds = 3600;
        entry(1, day).tasksResult = 17;
        entry(1, day).dayPlace = 1;
        setTimes(2, day, "08:00:00", "10:00:00", "00:00:00");
        entry(2, day).runTime = "02:00:00";
        entry(2, day).runSeconds = 7200;
        entry(2, day).tasksResult = 10;
        comp.dayBests[day] = {3600, 17, 0, 0};
    }

    void expectClosed() {
        for (int y = 2; y <= 23; ++y) {
            EXPECT_EQ(con.text(33, y, 46), blanks(46)) << "row " << y;
        }
        EXPECT_EQ(tk.originColumn(), 1);
        EXPECT_EQ(tk.originRow(), 1);
    }
};

// ---- The whole sheet -----------------------------------------------------

TEST_F(DaySheetTest, AllFourDimensionsCellByCell) {
    buildDayOne();
    con.pushKey('x');

    showDaySheet(context, 2, 1);

    ASSERT_EQ(keyReads(), 1);
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(con.pendingKeys(), 0u);
    EXPECT_EQ(beeps(), 0);
    auto rowOf = [&](int y) { return windowText(before, 1, y, 44); };
    auto attrOf = [&](int x, int y) { return before.cell(WindowColumn + x, WindowRow + y).attr; };

    // Title " Béta (1. nap) " on the top border from window column 15.
    EXPECT_EQ(windowText(before, 15, 0, 15), " Béta (1. nap) ");
    EXPECT_EQ(attrOf(15, 0), 0x0F);

    EXPECT_EQ(rowOf(2), interiorRow({{2, "Rajtidő:"}, {13, "09:00:00"}, {30, "Vétel:"}, {40, "  0"}}));
    EXPECT_EQ(rowOf(3), interiorRow({{2, "Célidő:"}, {13, "12:00:00"}, {30, "Teljesítés:"}, {42, "+"}}));
    EXPECT_EQ(rowOf(4), interiorRow({{2, "Várakozás:"}, {13, "00:00:00"}, {30, "Disco:"}, {42, "-"}}));
    EXPECT_EQ(rowOf(5), blanks(44));
    EXPECT_EQ(rowOf(6), interiorRow({{13, "Saját:"}, {22, "Legjobb:"}, {31, "Pont:"}, {40, "Max:"}}));
    EXPECT_EQ(rowOf(7), interiorRow({{2, "Menetidő:"}, {13, "03:00:00"}, {22, "03:00:00"}}));
    EXPECT_EQ(rowOf(8), blanks(44));
    EXPECT_EQ(rowOf(9),
              interiorRow({{2, "Menet:"}, {13, "   10800"}, {22, "   10800"}, {31, " 40.000"}, {39, " (40)"}}));
    EXPECT_EQ(rowOf(10), blanks(44));
    EXPECT_EQ(rowOf(11),
              interiorRow({{2, "Pontfogás:"}, {13, "      20"}, {22, "      20"}, {31, " 25.000"}, {39, " (25)"}}));
    // Tasks: 30 / 17 * 10 = 17.647
    EXPECT_EQ(rowOf(13),
              interiorRow({{2, "Feladatok:"}, {13, "      10"}, {22, "      17"}, {31, " 17.647"}, {39, " (30)"}}));
    EXPECT_EQ(rowOf(15),
              interiorRow({{2, "Teszt:"}, {13, "      10"}, {22, "      10"}, {31, "  5.000"}, {40, " (5)"}}));
    // 40 + 17.647 + 5 + 25; the recompute (tasks below the best) brings
    // Alfa's stale 99 down to 80.953, behind.
    EXPECT_EQ(rowOf(17), interiorRow({{2, "Összesen:"}, {16, "(1. helyezés)"}, {31, " 87.647"}, {39, "(100)"}}));
    EXPECT_EQ(rowOf(19), blanks(44));

    // Colours: labels and maxima Plain, values Value, the place Highlight.
    for (int y : {9, 11, 13, 15}) {
        SCOPED_TRACE("row " + std::to_string(y));
        for (int x = 2; x <= 12; ++x) EXPECT_EQ(attrOf(x, y), PlainAttr);
        for (int x = 13; x <= 20; ++x) EXPECT_EQ(attrOf(x, y), ValueAttr);
        EXPECT_EQ(attrOf(21, y), PlainAttr);
        for (int x = 22; x <= 29; ++x) EXPECT_EQ(attrOf(x, y), ValueAttr);
        EXPECT_EQ(attrOf(30, y), PlainAttr);
        for (int x = 31; x <= 37; ++x) EXPECT_EQ(attrOf(x, y), ValueAttr);
        // " (t)" ends on 43; the one-digit maximum of the test starts a column later.
        const int maximumStart = y == 15 ? 40 : 39;
        for (int x = 38; x < maximumStart; ++x) EXPECT_EQ(attrOf(x, y), FrameAttr) << x;
        for (int x = maximumStart; x <= 43; ++x) EXPECT_EQ(attrOf(x, y), PlainAttr) << x;
    }
    for (int x = 22; x <= 29; ++x) EXPECT_EQ(attrOf(x, 7), ValueAttr);
    for (int x = 13; x <= 43; ++x) EXPECT_EQ(attrOf(x, 6), PlainAttr);
    for (int x = 2; x <= 10; ++x) EXPECT_EQ(attrOf(x, 17), PlainAttr);
    for (int x = 16; x <= 28; ++x) EXPECT_EQ(attrOf(x, 17), HighlightAttr) << x;
    for (int x = 31; x <= 37; ++x) EXPECT_EQ(attrOf(x, 17), ValueAttr);
    for (int x = 39; x <= 43; ++x) EXPECT_EQ(attrOf(x, 17), PlainAttr);
    // The place text on console column 33 + 16 = 49, row 2 + 17 = 19.
    EXPECT_EQ(before.cell(49, 19).ch, '(');
    EXPECT_EQ(before.cell(49, 19).attr, HighlightAttr);

    expectClosed();
}

TEST_F(DaySheetTest, WhatTheSheetLeavesInTheTable) {
    buildDayOne();
    con.pushKey(13);
    showDaySheet(context, 2, 1);

    const DayScore& s = comp.teams[2].scores[1];
    EXPECT_NEAR(s.timePoints.value(), 40.0L, 1e-9L);
    EXPECT_NEAR(s.tasksPoints.value(), 30.0L / 17 * 10, 1e-9L);
    EXPECT_NEAR(s.testPoints.value(), 5.0L, 1e-9L);
    EXPECT_NEAR(s.capturePoints.value(), 25.0L, 1e-9L);
    EXPECT_NEAR(s.dayPoints.value(), 40 + 30.0L / 17 * 10 + 5 + 25, 1e-9L);
    EXPECT_EQ(entry(2, 1).dayPlace, 1);
    EXPECT_EQ(entry(2, 1).completed, 1);
    EXPECT_EQ(entry(2, 1).disqualified, 0);
    // The recompute replaced Alfa's stale day points and every total.
    const long double alfa = 40.0L / 13520 * 10800 + 30 + 4 + 15;
    EXPECT_NEAR(comp.teams[1].scores[1].dayPoints.value(), alfa, 1e-9L);
    EXPECT_NEAR(comp.teams[1].totalPoints.value(), alfa, 1e-9L);
    EXPECT_NEAR(comp.teams[2].totalPoints.value(), 40 + 30.0L / 17 * 10 + 5 + 25, 1e-9L);
    EXPECT_EQ(comp.dayBests[1].bestSeconds, 10800);
    EXPECT_EQ(comp.dayBests[1].bestTasks, 17);
}

TEST_F(DaySheetTest, WithoutARecomputeTheOtherTeamsStoredPointsStand) {
    buildAlfaBest(2);
    // Béta's stored day points and total, stale as read from a file.
    comp.teams[2].scores[2].dayPoints = points(100.5);
    comp.teams[2].totalPoints = points(7);
    con.pushKey(' ');

    showDaySheet(context, 1, 2);

    // Alfa: 66 + 34 = 100, behind Béta's stored 100.5.
    EXPECT_NEAR(comp.teams[1].scores[2].dayPoints.value(), 100.0L, 1e-9L);
    EXPECT_EQ(entry(1, 2).dayPlace, 2);
    EXPECT_EQ(comp.teams[2].scores[2].dayPoints, points(100.5));
    EXPECT_EQ(comp.teams[2].totalPoints, points(7));
    EXPECT_EQ(comp.teams[1].totalPoints, Real6{});  // totals not recomputed
    EXPECT_EQ(con.pendingKeys(), 0u);
}

TEST_F(DaySheetTest, TitleCarriesTheDayNumber) {
    buildAlfaBest(2);
    con.pushKey(13);
    showDaySheet(context, 1, 2);
    // " Alfa (2. nap) " is 15 characters: 33 + 45 div 2 - 15 div 2 = 48.
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(windowText(before, 15, 0, 15), " Alfa (2. nap) ");
    EXPECT_EQ(windowText(before, 14, 0, 1), "═");
    EXPECT_EQ(windowText(before, 30, 0, 1), "═");
}

// ---- Which rows a day has ------------------------------------------------

TEST_F(DaySheetTest, ADayWithAllMaximaZeroHasOnlyTheOwnTimeAndTheTotal) {
    buildDayOne();
    comp.dayMaxima[1] = {0, 0, 0, 0};
    con.pushKey(13);
    showDaySheet(context, 2, 1);
    const ScreenModel& before = screenAtKey(0);

    EXPECT_EQ(windowText(before, 1, 7, 44), interiorRow({{2, "Menetidő:"}, {13, "03:00:00"}}));
    for (int y : {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19}) {
        EXPECT_EQ(windowText(before, 1, y, 44), blanks(44)) << "row " << y;
        for (int x = 1; x <= 44; ++x) EXPECT_EQ(before.cell(WindowColumn + x, WindowRow + y).attr, FrameAttr);
    }
    for (int x = 21; x <= 44; ++x) EXPECT_EQ(before.cell(WindowColumn + x, WindowRow + 7).attr, FrameAttr);
    // Béta's time is not below the stored best and no other panel runs:
    // no recompute, so Alfa's stale 99 stands and Béta is second.
    EXPECT_EQ(windowText(before, 1, 17, 44),
              interiorRow({{2, "Összesen:"}, {16, "(2. helyezés)"}, {31, "  0.000"}, {39, "(100)"}}));
    EXPECT_EQ(windowText(before, 1, 6, 44), interiorRow({{13, "Saját:   Legjobb: Pont:    Max:"}}));
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(keyReads(), 1);
}

TEST_F(DaySheetTest, ADayWithoutRunningTimeMaximumHasNoTimeRows) {
    buildDayOne();
    comp.dayMaxima[1] = {0, 60, 10, 30};
    con.pushKey(13);
    showDaySheet(context, 2, 1);
    const ScreenModel& before = screenAtKey(0);

    EXPECT_EQ(windowText(before, 1, 7, 44), interiorRow({{2, "Menetidő:"}, {13, "03:00:00"}}));
    EXPECT_EQ(windowText(before, 1, 9, 44), blanks(44));
    // 30 / 20 * 20, 60 / 17 * 10, 10 / 10 * 10.
    EXPECT_EQ(windowText(before, 1, 11, 44),
              interiorRow({{2, "Pontfogás:"}, {13, "      20"}, {22, "      20"}, {31, " 30.000"}, {39, " (30)"}}));
    EXPECT_EQ(windowText(before, 1, 13, 44),
              interiorRow({{2, "Feladatok:"}, {13, "      10"}, {22, "      17"}, {31, " 35.294"}, {39, " (60)"}}));
    EXPECT_EQ(windowText(before, 1, 15, 44),
              interiorRow({{2, "Teszt:"}, {13, "      10"}, {22, "      10"}, {31, " 10.000"}, {39, " (10)"}}));
    // The recompute (tasks below the best) gives Alfa 60 + 8 + 18 = 86.
    EXPECT_EQ(windowText(before, 1, 17, 44),
              interiorRow({{2, "Összesen:"}, {16, "(2. helyezés)"}, {31, " 75.294"}, {39, "(100)"}}));
}

TEST_F(DaySheetTest, ANegativeRunningTimeMaximumIsNotShown) {
    buildDayOne();
    comp.dayMaxima[1] = {-1, 30, 0, 0};
    con.pushKey(13);
    showDaySheet(context, 2, 1);
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(windowText(before, 1, 9, 44), blanks(44));
    EXPECT_EQ(windowText(before, 21, 7, 9), blanks(9));
}

TEST_F(DaySheetTest, MaximaEndOnColumn43) {
    buildAlfaBest(2);
    comp.dayMaxima[2] = {66, 5, 0, 0};
    con.pushKey(13);
    showDaySheet(context, 1, 2);
    const ScreenModel& before = screenAtKey(0);

    auto attrOf = [&](int x, int y) { return before.cell(WindowColumn + x, WindowRow + y).attr; };
    // 66: a blank and (66) on 39..43.
    EXPECT_EQ(windowText(before, 38, 9, 7), "  (66) ");
    for (int x = 39; x <= 43; ++x) EXPECT_EQ(attrOf(x, 9), PlainAttr);
    EXPECT_EQ(attrOf(38, 9), FrameAttr);
    // 5: a blank and (5) on 40..43; column 39 untouched.
    EXPECT_EQ(windowText(before, 38, 13, 7), "   (5) ");
    for (int x = 40; x <= 43; ++x) EXPECT_EQ(attrOf(x, 13), PlainAttr);
    EXPECT_EQ(attrOf(39, 13), FrameAttr);
    // Console columns: ")" on 33 + 43 = 76.
    EXPECT_EQ(before.cell(76, 11).ch, ')');
    EXPECT_EQ(before.cell(76, 15).ch, ')');
    EXPECT_EQ(before.cell(76, 19).ch, ')');  // "(100)" lines up
    EXPECT_EQ(windowText(before, 39, 17, 5), "(100)");
}

TEST_F(DaySheetTest, NoQualifyingTimeShows48HoursAsTheBest) {
    // Day 3 with Vétel rule 3; both teams have Vétel 2, so no time
    // qualifies. Alfa (not yet placed) has its completion derived as
    // partial: 40 / 7200 * 172800 * (2/3)^2 * 0.5 = 213.333 time points and
    // 60 / 60 * 30 * 0.5 = 15 tasks points.
    comp.teamCount = 2;
    comp.teams[1].teamName = cp("Alfa");
    comp.teams[2].teamName = cp("Béta");
    comp.dayMaxima[3] = {40, 60, 0, 0};
    comp.dayVetel[3] = 3;
    setTimes(1, 3, "10:00:00", "12:00:00", "00:00:00");
    entry(1, 3).vetel = 2;
    entry(1, 3).tasksResult = 30;
    entry(2, 3).vetel = 2;
    entry(2, 3).tasksResult = 60;
    comp.dayBests[3] = {172800, 60, 0, 0};
    con.pushKey(13);  // the message's key, which also ends the sheet on day 3
    showDaySheet(context, 1, 3);
    const ScreenModel& before = screenAtKey(0);

    EXPECT_EQ(windowText(before, 1, 7, 44), interiorRow({{2, "Menetidő:"}, {13, "02:00:00"}, {22, "48:00:00"}}));
    EXPECT_EQ(windowText(before, 1, 9, 44),
              interiorRow({{2, "Menet:"}, {13, "    7200"}, {22, "  172800"}, {31, "213.333"}, {39, " (40)"}}));
    EXPECT_EQ(windowText(before, 1, 13, 44),
              interiorRow({{2, "Feladatok:"}, {13, "      30"}, {22, "      60"}, {31, " 15.000"}, {39, " (60)"}}));
    EXPECT_EQ(windowText(before, 1, 3, 44),
              interiorRow({{2, "Célidő:"}, {13, "12:00:00"}, {30, "Teljesítés:"}, {42, "-"}}));
    EXPECT_EQ(windowText(before, 1, 17, 44),
              interiorRow({{2, "Összesen:"}, {16, "(1. helyezés)"}, {31, "228.333"}, {39, "(100)"}}));
    EXPECT_EQ(entry(1, 3).completed, 0);
    EXPECT_EQ(keyReads(), 1);
    EXPECT_NE(textOf(screenAtKey(0), 1, 25, 80).find("Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva."),
              std::string::npos);
    EXPECT_EQ(con.pendingKeys(), 0u);
}

// ---- Warnings and the keys awaited ---------------------------------------

struct WarningCase {
    int day;
    std::uint8_t completed;
    std::uint8_t disqualified;
    const char* message;  // nullptr: none
    int keys;
    const char* total;
};

class DaySheetWarnings : public DaySheetTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(DaySheetWarnings, MessageAndKeys) {
    const WarningCase& c = GetParam();
    buildAlfaBest(c.day);
    entry(1, c.day).completed = c.completed;
    entry(1, c.day).disqualified = c.disqualified;
    for (int k = 0; k < c.keys; ++k) con.pushKey('a' + k);

    showDaySheet(context, 1, c.day);

    ASSERT_EQ(keyReads(), c.keys);
    EXPECT_EQ(con.pendingKeys(), 0u);
    const std::vector<ScreenModel>& atKeys = con.screensAtKeyReads();
    ASSERT_EQ(atKeys.size(), static_cast<std::size_t>(c.keys));
    auto row25 = [](const ScreenModel& screen) { return textOf(screen, 1, 25, 80); };
    const std::string disqualifiedText = "Csapat diszkvalifikálva.";
    const std::string partialText = "Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva.";
    std::size_t next = 0;
    if (c.message != nullptr) {
        const ScreenModel& m = atKeys[next++];
        EXPECT_NE(row25(m).find(c.message), std::string::npos) << row25(m);
        EXPECT_TRUE(windowOpen(m));
        // The message's colours on row 25.
        const std::size_t column = row25(m).find(c.message);
        EXPECT_EQ(m.cell(static_cast<int>(column) + 1, 25).attr, AlertAttr);
        // Printed before the message: the total and the place.
        EXPECT_EQ(windowText(m, 31, 17, 7), c.total);
    }
    if (next < atKeys.size()) {
        // The final key: the status line is back, the sheet still open.
        const ScreenModel& m = atKeys[next];
        EXPECT_EQ(row25(m).find(disqualifiedText), std::string::npos);
        EXPECT_EQ(row25(m).find(partialText), std::string::npos);
        EXPECT_TRUE(windowOpen(m));
        EXPECT_EQ(windowText(m, 31, 17, 7), c.total);
    }
    if (c.message == nullptr) {
        for (const ScreenModel& m : atKeys) EXPECT_EQ(row25(m), blanks(80));
    }
    // The flags of a placed team are kept.
    EXPECT_EQ(entry(1, c.day).completed, c.completed);
    EXPECT_EQ(entry(1, c.day).disqualified, c.disqualified);
    expectClosed();
}

// Alfa holds every best: 66 + 34 = 100, halved for a partial distance,
// 0 when disqualified.
INSTANTIATE_TEST_SUITE_P(
    Days2And4, DaySheetWarnings,
    ::testing::Values(WarningCase{2, 1, 0, nullptr, 1, "100.000"},
                      WarningCase{2, 0, 0, "Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva.", 1, " 50.000"},
                      WarningCase{2, 1, 1, "Csapat diszkvalifikálva.", 2, "  0.000"},
                      WarningCase{2, 0, 1, "Csapat diszkvalifikálva.", 1, "  0.000"},
                      WarningCase{4, 1, 0, nullptr, 1, "100.000"},
                      WarningCase{4, 0, 0, "Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva.", 2, " 50.000"},
                      WarningCase{4, 1, 1, "Csapat diszkvalifikálva.", 2, "  0.000"},
                      WarningCase{4, 0, 1, "Csapat diszkvalifikálva.", 2, "  0.000"}));

TEST_F(DaySheetTest, TheStatusLineIsRestoredAfterTheMessage) {
    buildAlfaBest(2);
    entry(1, 2).disqualified = 1;
    con.pushKey(13);
    con.pushKey(13);
    showDaySheet(context, 1, 2);
    // The status text of 19 characters ends on columns 61..79.
    EXPECT_EQ(con.text(61, 25, 19), cp852::toUtf8(statusLine));
    EXPECT_EQ(con.attrAt(61, 25), PlainAttr);
    EXPECT_EQ(con.text(1, 25, 60), blanks(60));
}

TEST_F(DaySheetTest, AnExtendedKeyAtTheFinalWaitLeavesItsScanCode) {
    buildAlfaBest(2);
    con.pushExtended(key::Up);
    showDaySheet(context, 1, 2);
    EXPECT_EQ(keyReads(), 1);
    ASSERT_EQ(con.pendingKeys(), 1u);
    EXPECT_EQ(con.readKey(), key::Up);
}

// ---- Day 4: the frame game -----------------------------------------------

TEST_F(DaySheetTest, FrameGameWithNoResultsGivesZeroPoints) {
    buildAlfaBest(4);
    comp.teams[1].frameGamePoints = points(55);  // stale, recomputed
    comp.frameGameBest = 9;                      // stale, recomputed
    con.pushKey(13);
    showDaySheet(context, 1, 4);
    const ScreenModel& before = screenAtKey(0);

    EXPECT_EQ(windowText(before, 1, 19, 44),
              interiorRow({{2, "Keretjáték:"}, {15, "     0"}, {22, "       0"}, {31, "  0.000"}}));
    auto attrOf = [&](int x) { return before.cell(WindowColumn + x, WindowRow + 19).attr; };
    for (int x = 2; x <= 14; ++x) EXPECT_EQ(attrOf(x), PlainAttr);
    for (int x = 15; x <= 20; ++x) EXPECT_EQ(attrOf(x), ValueAttr);
    for (int x = 22; x <= 29; ++x) EXPECT_EQ(attrOf(x), ValueAttr);
    for (int x = 31; x <= 37; ++x) EXPECT_EQ(attrOf(x), ValueAttr);
    for (int x = 38; x <= 44; ++x) EXPECT_EQ(attrOf(x), FrameAttr);  // no maximum
    EXPECT_EQ(comp.frameGameBest, 0);
    EXPECT_EQ(comp.teams[1].frameGamePoints, Real6{});
    // The frame game does not enter the day total.
    EXPECT_EQ(windowText(before, 31, 17, 7), "100.000");
}

TEST_F(DaySheetTest, FrameGamePointsOfTheShownTeamOnly) {
    buildAlfaBest(4);
    comp.teams[1].frameGameResult = 250;
    comp.teams[2].frameGameResult = 100;
    comp.teams[2].frameGamePoints = points(12);  // stale: another team's sheet
    con.pushKey(13);

    showDaySheet(context, 1, 4);

    EXPECT_EQ(windowText(screenAtKey(0), 1, 19, 44),
              interiorRow({{2, "Keretjáték:"}, {15, "   250"}, {22, "     250"}, {31, "100.000"}}));
    EXPECT_EQ(comp.frameGameBest, 250);
    EXPECT_EQ(comp.teams[1].frameGamePoints, points(100));
    EXPECT_EQ(comp.teams[2].frameGamePoints, points(12));

    con.pushKey(13);
    showDaySheet(context, 2, 4);
    // 100 * 100 / 250.
    EXPECT_EQ(windowText(screenAtKey(1), 1, 19, 44),
              interiorRow({{2, "Keretjáték:"}, {15, "   100"}, {22, "     250"}, {31, " 40.000"}}));
    EXPECT_EQ(comp.teams[2].frameGamePoints, points(40));
    EXPECT_EQ(con.pendingKeys(), 0u);
}

TEST_F(DaySheetTest, OnDay4TheFrameGameFollowsTheMessage) {
    buildAlfaBest(4);
    entry(1, 4).completed = 0;
    comp.teams[1].frameGameResult = 30;
    con.pushKey(13);
    con.pushKey(13);

    showDaySheet(context, 1, 4);

    ASSERT_EQ(con.screensAtKeyReads().size(), 2u);
    EXPECT_EQ(windowText(screenAtKey(0), 1, 19, 44), blanks(44));
    EXPECT_EQ(windowText(screenAtKey(1), 1, 19, 44),
              interiorRow({{2, "Keretjáték:"}, {15, "    30"}, {22, "      30"}, {31, "100.000"}}));
}

TEST_F(DaySheetTest, DaysOneToThreeHaveNoFrameGameRow) {
    buildAlfaBest(2);
    comp.teams[1].frameGameResult = 30;
    comp.teams[1].frameGamePoints = points(7);
    con.pushKey(13);
    showDaySheet(context, 1, 2);
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(windowText(before, 1, 19, 44), blanks(44));
    EXPECT_EQ(comp.teams[1].frameGamePoints, points(7));
}

// ---- Numbers wider than their fields -------------------------------------

// Day 1 asks for Vétel 1; Alfa, placed, has Vétel 255 and a one-minute
// time, so no time qualifies (best 172800) and q = 255 * 255 = 65025:
// 66 / 60 * 172800 * 65025 = 12359952000 time points, the day's points too.
// Their whole part needs 11 columns: the 7 of the field show '*'.
TEST_F(DaySheetTest, PointsWiderThanTheirFieldShowAsStars) {
    comp.teamCount = 1;
    comp.teams[1].teamName = cp("Alfa");
    comp.dayMaxima[1] = {66, 34, 0, 0};
    comp.dayVetel[1] = 1;
    setTimes(1, 1, "09:00:00", "09:01:00", "00:00:00");
    entry(1, 1).vetel = 255;
    entry(1, 1).dayPlace = 1;
    con.pushKey(13);

    showDaySheet(context, 1, 1);

    ASSERT_EQ(keyReads(), 1);
    EXPECT_EQ(beeps(), 0);
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(windowText(before, 1, 2, 44), interiorRow({{2, "Rajtidő:"}, {13, "09:00:00"}, {30, "Vétel:"}, {40, "255"}}));
    EXPECT_EQ(windowText(before, 1, 7, 44), interiorRow({{2, "Menetidő:"}, {13, "00:01:00"}, {22, "48:00:00"}}));
    EXPECT_EQ(windowText(before, 1, 9, 44),
              interiorRow({{2, "Menet:"}, {13, "      60"}, {22, "  172800"}, {31, "*******"}, {39, " (66)"}}));
    EXPECT_EQ(windowText(before, 1, 13, 44),
              interiorRow({{2, "Feladatok:"}, {13, "       0"}, {22, "       0"}, {31, "  0.000"}, {39, " (34)"}}));
    EXPECT_EQ(windowText(before, 1, 17, 44),
              interiorRow({{2, "Összesen:"}, {16, "(1. helyezés)"}, {31, "*******"}, {39, "(100)"}}));
    for (int x = 31; x <= 37; ++x) EXPECT_EQ(before.cell(WindowColumn + x, WindowRow + 9).attr, ValueAttr) << x;
    EXPECT_EQ(comp.teams[1].scores[1].dayPoints, points(12359952000.0L));
}

// A stored running time of nine digits (its times refused, so it stands)
// fills its 8 columns and those of the best with '*', and so does the best
// as a clock time (34293:33:09). A maximum of 999 fits its three digits; one
// of 1000 would reach into the points and shows as (***), the points intact.
TEST_F(DaySheetTest, CountsAndMaximaWiderThanTheirFieldsShowAsStars) {
    comp.teamCount = 1;
    comp.teams[1].teamName = cp("Alfa");
    comp.dayMaxima[1] = {999, 1000, 0, 0};
    setTimes(1, 1, "99:99:99", "09:01:00", "00:00:00");
    entry(1, 1).runTime = "00:00:00";
    entry(1, 1).runSeconds = 123456789;
    entry(1, 1).dayPlace = 1;
    con.pushKey(13);

    showDaySheet(context, 1, 1);

    EXPECT_EQ(beeps(), 1);  // the start time
    const ScreenModel& before = screenAtKey(0);
    EXPECT_EQ(windowText(before, 1, 7, 44), interiorRow({{2, "Menetidő:"}, {13, "00:00:00"}, {22, "********"}}));
    // 999 / 123456789 * 123456789 = 999
    EXPECT_EQ(windowText(before, 1, 9, 44),
              interiorRow({{2, "Menet:"}, {13, "********"}, {22, "********"}, {31, "999.000"}, {38, " (999)"}}));
    EXPECT_EQ(windowText(before, 1, 13, 44),
              interiorRow({{2, "Feladatok:"}, {13, "       0"}, {22, "       0"}, {31, "  0.000"}, {38, " (***)"}}));
    EXPECT_EQ(windowText(before, 1, 17, 44),
              interiorRow({{2, "Összesen:"}, {16, "(1. helyezés)"}, {31, "999.000"}, {39, "(100)"}}));
}

// A negative stored running time of eight characters fits; one of nine
// does not.
TEST_F(DaySheetTest, NegativeRunningTimesFitUpToEightCharacters) {
    const std::pair<std::int32_t, const char*> cases[] = {{-1234567, "-1234567"}, {-12345678, "********"}};
    for (const auto& [seconds, shown] : cases) {
        comp.teamCount = 1;
        comp.dayMaxima[1] = {66, 34, 0, 0};
        setTimes(1, 1, "99:99:99", "09:01:00", "00:00:00");
        entry(1, 1).runSeconds = seconds;
        entry(1, 1).dayPlace = 1;
        con.pushKey(13);
        showDaySheet(context, 1, 1);
        EXPECT_EQ(windowText(con.screensAtKeyReads().back(), 13, 9, 8), shown) << seconds;
    }
}

}  // namespace
}  // namespace zk
