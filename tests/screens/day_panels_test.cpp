#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/day_panels.h"
#include "screens/sheet_fixtures.h"

namespace zk {
namespace {

using namespace zk::test;

// The panels draw into the sheet's window; it is opened first so that the
// offsets land where the sheet has them. Each panel draws the values that the
// sheet's first stage (deriveDayEntry) gives; every day has all four
// dimensions, so that every comparison with the stored bests is made.
class PanelTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        for (int day = 1; day <= Days; ++day) comp.dayMaxima[day] = {25, 25, 25, 25};
        comp.teamCount = 2;
        comp.teams[1].teamName = cp("Alfa");
        comp.teams[2].teamName = cp("Béta");
        tk.openWindow(33, 2, 78, 23, ""_cp852);
        con.clearEvents();
        con.clearKept();
    }

    // A field's whole row: label, blank, value area, as drawn.
    void expectField(int x, int y, const std::string& labelUtf8, int labelLength, const std::string& valueUtf8,
                     int width) {
        SCOPED_TRACE("field at offset (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        EXPECT_EQ(at(x, y, labelLength + 1), labelUtf8 + " ");
        EXPECT_EQ(attrSpan(x, y, labelLength + 1), PlainAttr);
        EXPECT_EQ(at(x + labelLength + 1, y, width), valueUtf8);
        EXPECT_EQ(attrSpan(x + labelLength + 1, y, width), ValueAttr);
    }

    // The team's day derived as the sheet does it, then drawn by the panel.
    void draw(void (*panel)(Toolkit&, const DayEntryValues&), int team, int day) {
        const DayEntryValues values = deriveDayEntry(comp, team, day);
        recompute = values.recomputeNeeded;
        panel(tk, values);
    }

    bool recompute = false;
};

// ---- Times ---------------------------------------------------------------

struct RunTimeCase {
    const char* start;
    const char* wait;
    const char* finish;
    const char* runTime;
    std::int32_t runSeconds;
};

class TimesPanelDerives : public PanelTest, public ::testing::WithParamInterface<RunTimeCase> {};

TEST_P(TimesPanelDerives, RunningTimeFromStartWaitingAndFinish) {
    const RunTimeCase& c = GetParam();
    setTimes(1, 2, c.start, c.finish, c.wait);
    comp.dayBests[2].bestSeconds = 3600;  // below every case's time: no recompute

    draw(&showTimesPanel, 1, 2);

    EXPECT_EQ(entry(1, 2).runTime.str(), c.runTime);
    EXPECT_EQ(entry(1, 2).runSeconds, c.runSeconds);
    expectField(2, 2, "Rajtidő:  ", 10, c.start, 8);
    expectField(2, 3, "Célidő:   ", 10, c.finish, 8);
    expectField(2, 4, "Várakozás:", 10, c.wait, 8);
    expectField(2, 7, "Menetidő: ", 10, c.runTime, 8);
    // Console columns: the value of row 7 on 46..53 of row 9.
    EXPECT_EQ(con.text(46, 9, 8), c.runTime);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(keyReads(), 0);
    EXPECT_FALSE(recompute);
}

INSTANTIATE_TEST_SUITE_P(Examples, TimesPanelDerives,
                         ::testing::Values(RunTimeCase{"09:00:00", "00:30:00", "13:15:20", "03:45:20", 13520},
                                           RunTimeCase{"23:10:00", "00:00:00", "01:05:00", "01:55:00", 6900}));

TEST_F(PanelTest, AllTimesZeroGiveNoTimeAndAskForTheRecomputeWhileTheBestIsPositive) {
    entry(1, 1).runTime = "01:00:00";  // stale, replaced by the derivation
    entry(1, 1).runSeconds = 3600;
    comp.dayBests[1].bestSeconds = 172800;

    draw(&showTimesPanel, 1, 1);

    EXPECT_EQ(entry(1, 1).runTime.str(), "00:00:00");
    EXPECT_EQ(entry(1, 1).runSeconds, 0);
    EXPECT_EQ(at(13, 7, 8), "00:00:00");
    EXPECT_TRUE(recompute);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(PanelTest, NoTimeAndNoBestLeavesTheRecomputeAlone) {
    comp.dayBests[1].bestSeconds = 0;
    draw(&showTimesPanel, 1, 1);
    EXPECT_EQ(entry(1, 1).runSeconds, 0);
    EXPECT_FALSE(recompute);
}

struct TimeRecomputeCase {
    std::int32_t bestSeconds;
    bool expected;
};

class TimesPanelRecompute : public PanelTest, public ::testing::WithParamInterface<TimeRecomputeCase> {};

TEST_P(TimesPanelRecompute, OnlyARunningTimeBelowTheStoredBest) {
    setTimes(1, 3, "09:00:00", "10:00:00", "00:00:00");  // 3600 s
    comp.dayBests[3].bestSeconds = GetParam().bestSeconds;
    draw(&showTimesPanel, 1, 3);
    EXPECT_EQ(entry(1, 3).runSeconds, 3600);
    EXPECT_EQ(recompute, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bests, TimesPanelRecompute,
                         ::testing::Values(TimeRecomputeCase{3599, false}, TimeRecomputeCase{3600, false},
                                           TimeRecomputeCase{3601, true}, TimeRecomputeCase{172800, true}));

struct RefusedTimeCase {
    const char* start;
    const char* finish;
    const char* wait;
    int beeps;
    const char* shownStart;
    const char* shownFinish;
    const char* shownWait;
};

class TimesPanelRefuses : public PanelTest, public ::testing::WithParamInterface<RefusedTimeCase> {};

TEST_P(TimesPanelRefuses, BeepsOncePerRefusedTimeAndKeepsTheStoredRunningTime) {
    const RefusedTimeCase& c = GetParam();
    setTimes(1, 2, c.start, c.finish, c.wait);
    // A stored running time that no derivation from these times gives.
    entry(1, 2).runTime = "01:02:03";
    entry(1, 2).runSeconds = 3723;
    comp.dayBests[2].bestSeconds = 3000;

    draw(&showTimesPanel, 1, 2);

    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(entry(1, 2).runTime.str(), "01:02:03");
    EXPECT_EQ(entry(1, 2).runSeconds, 3723);
    EXPECT_EQ(at(13, 2, 8), c.shownStart);
    EXPECT_EQ(at(13, 3, 8), c.shownFinish);
    EXPECT_EQ(at(13, 4, 8), c.shownWait);
    EXPECT_EQ(at(13, 7, 8), "01:02:03");
    EXPECT_FALSE(recompute);  // 3723 is not below 3000
    // The stored times themselves are not changed.
    EXPECT_EQ(entry(1, 2).finishTime.str(), c.finish);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimesPanelRefuses,
    ::testing::Values(
        // Seven characters: filled with a blank, the seconds part "5 " is no number.
        RefusedTimeCase{"09:00:00", "12:30:5", "00:00:00", 1, "09:00:00", "12:30:5 ", "00:00:00"},
        RefusedTimeCase{"12:30:5", "13:00:00", "00:10:0", 2, "12:30:5 ", "13:00:00", "00:10:0 "},
        RefusedTimeCase{"48:00:01", "49:00:00", "12.30.00", 3, "48:00:01", "49:00:00", "12.30.00"}));

TEST_F(PanelTest, TheFinishHintNeverRemains) {
    setTimes(1, 1, "09:00:00", "13:15:20", "00:30:00");
    con.gotoXY(WindowColumn + 22, WindowRow + 3);
    con.write(Cp852Text::fromBytes(std::string(22, '#')));  // whatever stood there is wiped too

    draw(&showTimesPanel, 1, 1);

    EXPECT_EQ(at(22, 3, 22), blanks(22));
    // The hint was written beside the finish time before its field was
    // drawn, and blanked right after it.
    const std::string hint = cp("(utolsó fogott ponton)").bytes();
    std::vector<std::string> order;
    for (const ConsoleWrite& w : con.writes()) {
        if (w.row != WindowRow + 3) continue;
        if (w.text == hint && w.column == WindowColumn + 22) order.push_back("hint");
        if (w.text == "13:15:20" && w.column == WindowColumn + 13) order.push_back("finish");
        if (w.text == blanks(22) && w.column == WindowColumn + 22) order.push_back("blank");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"hint", "finish", "blank"}));

    // The Vétel panel then writes its completion flag from column 30.
    draw(&showVetelPanel, 1, 1);
    EXPECT_EQ(at(22, 3, 8), blanks(8));
    EXPECT_EQ(at(30, 3, 13), "Teljesítés: +");
}

// ---- Counts --------------------------------------------------------------

TEST_F(PanelTest, CaptureIsDrawnLeftAlignedThenRightAligned) {
    entry(1, 1).captureResult = 12;
    comp.dayBests[1].bestCapture = 20;

    draw(&showCapturePanel, 1, 1);

    // Value area: window columns 13..20, console columns 46..53 of row 13.
    std::vector<std::string> drawn;
    for (const ConsoleWrite& w : con.writes()) {
        if (w.row == 13 && w.column == 46) {
            drawn.push_back(w.text);
            EXPECT_EQ(w.attr, ValueAttr);
        }
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"12      ", "      12"}));
    expectField(2, 11, "Pontfogás:", 10, "      12", 8);
    EXPECT_EQ(con.text(46, 13, 8), "      12");
    EXPECT_EQ(beeps(), 0);
    EXPECT_FALSE(recompute);
}

TEST_F(PanelTest, ACountAbove5000BeepsOnceAndIsShownAsStored) {
    entry(1, 1).tasksResult = 6000;
    comp.dayBests[1].bestTasks = 6000;

    draw(&showTasksPanel, 1, 1);

    EXPECT_EQ(beeps(), 1);
    expectField(2, 13, "Feladatok:", 10, "    6000", 8);
    EXPECT_EQ(entry(1, 1).tasksResult, 6000);
    EXPECT_FALSE(recompute);
}

TEST_F(PanelTest, Count5000PassesSilently) {
    entry(1, 1).testResult = 5000;
    comp.dayBests[1].bestTest = 5000;
    draw(&showTestPanel, 1, 1);
    EXPECT_EQ(beeps(), 0);
    expectField(2, 15, "Teszt:    ", 10, "    5000", 8);
}

enum class Dimension { Capture, Tasks, Test };

struct CountRecomputeCase {
    Dimension dimension;
    std::uint16_t value;
    std::uint16_t best;
    bool expected;
};

class CountRecompute : public PanelTest, public ::testing::WithParamInterface<CountRecomputeCase> {};

TEST_P(CountRecompute, EachPanelItsOwnComparisonWithTheStoredBest) {
    const CountRecomputeCase& c = GetParam();
    DayEntry& e = entry(2, 3);
    DayBests& b = comp.dayBests[3];
    switch (c.dimension) {
        case Dimension::Capture:
            e.captureResult = c.value;
            b.bestCapture = c.best;
            draw(&showCapturePanel, 2, 3);
            break;
        case Dimension::Tasks:
            e.tasksResult = c.value;
            b.bestTasks = c.best;
            draw(&showTasksPanel, 2, 3);
            break;
        case Dimension::Test:
            e.testResult = c.value;
            b.bestTest = c.best;
            draw(&showTestPanel, 2, 3);
            break;
    }
    EXPECT_EQ(recompute, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, CountRecompute,
    ::testing::Values(
        // Capture: above the best.
        CountRecomputeCase{Dimension::Capture, 21, 20, true}, CountRecomputeCase{Dimension::Capture, 20, 20, false},
        CountRecomputeCase{Dimension::Capture, 12, 20, false},
        // Tasks and test: below the best.
        CountRecomputeCase{Dimension::Tasks, 10, 17, true}, CountRecomputeCase{Dimension::Tasks, 17, 17, false},
        CountRecomputeCase{Dimension::Tasks, 18, 17, false}, CountRecomputeCase{Dimension::Test, 0, 1, true},
        CountRecomputeCase{Dimension::Test, 9, 9, false}, CountRecomputeCase{Dimension::Test, 10, 9, false}));

// The running time, compared first, asks for the recompute; the counts, at
// their bests, do not take it back.
TEST_F(PanelTest, TheLaterComparisonsNeverClearTheRecompute) {
    setTimes(1, 1, "09:00:00", "10:00:00", "00:00:00");  // 3600 s
    comp.dayBests[1] = {3700, 5, 5, 5};
    entry(1, 1).captureResult = 5;
    entry(1, 1).tasksResult = 5;
    entry(1, 1).testResult = 5;
    const DayEntryValues v = deriveDayEntry(comp, 1, 1);
    EXPECT_TRUE(v.recomputeNeeded);
}

// Every panel drawn from one derivation: the best team asks for nothing, and
// the panels read no key and sound no beep for acceptable values.
TEST_F(PanelTest, TheBestTeamLeavesTheRecomputeAtNo) {
    setTimes(1, 2, "09:00:00", "10:00:00", "00:00:00");
    comp.dayBests[2] = {3600, 17, 9, 20};
    DayEntry& e = entry(1, 2);
    e.tasksResult = 17;
    e.testResult = 9;
    e.captureResult = 15;
    e.vetel = 6;
    const DayEntryValues v = deriveDayEntry(comp, 1, 2);
    showTimesPanel(tk, v);
    showVetelPanel(tk, v);
    showRunSecondsPanel(tk, v);
    showCapturePanel(tk, v);
    showTasksPanel(tk, v);
    showTestPanel(tk, v);
    EXPECT_FALSE(v.recomputeNeeded);
    EXPECT_EQ(at(13, 9, 8), "    3600");
    EXPECT_EQ(at(13, 11, 8), "      15");
    EXPECT_EQ(at(13, 13, 8), "      17");
    EXPECT_EQ(at(13, 15, 8), "       9");
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(keyReads(), 0);
}

TEST_F(PanelTest, RunSecondsRightAlignedWithoutCheck) {
    setTimes(1, 1, "09:00:00", "13:15:20", "00:30:00");  // 13520 s
    draw(&showRunSecondsPanel, 1, 1);
    expectField(2, 9, "Menet:    ", 10, "   13520", 8);
    EXPECT_EQ(beeps(), 0);
}

TEST_F(PanelTest, FrameGameCountInItsNarrowerField) {
    comp.teams[2].frameGameResult = 250;
    showFrameGamePanel(tk, computeFrameGameValues(comp, 2));
    expectField(2, 19, "Keretjáték: ", 12, "   250", 6);
    EXPECT_EQ(attr(21, 19), FrameAttr);  // nothing beyond the six columns
    EXPECT_EQ(beeps(), 0);
}

// ---- Vétel and the flags -------------------------------------------------

struct FlagCase {
    std::uint8_t dayPlace;
    std::uint8_t dayVetel;
    std::uint8_t vetel;
    std::uint8_t storedCompleted;
    std::uint8_t storedDisqualified;
    const char* shownCompleted;
    const char* shownDisqualified;
    std::uint8_t completed;
    std::uint8_t disqualified;
};

class VetelPanelFlags : public PanelTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(VetelPanelFlags, DerivedForAnUnplacedTeamStoredOtherwise) {
    const FlagCase& c = GetParam();
    comp.dayVetel[2] = c.dayVetel;
    DayEntry& e = entry(1, 2);
    e.dayPlace = c.dayPlace;
    e.vetel = c.vetel;
    e.completed = c.storedCompleted;
    e.disqualified = c.storedDisqualified;

    draw(&showVetelPanel, 1, 2);

    EXPECT_EQ(at(30, 3, 11), "Teljesítés:");
    EXPECT_EQ(at(41, 3, 2), std::string(" ") + c.shownCompleted);
    EXPECT_EQ(attr(42, 3), ValueAttr);
    EXPECT_EQ(at(30, 4, 13), std::string("Disco:      ") + c.shownDisqualified);
    EXPECT_EQ(attr(42, 4), ValueAttr);
    EXPECT_EQ(e.completed, c.completed);
    EXPECT_EQ(e.disqualified, c.disqualified);
    EXPECT_EQ(e.dayPlace, c.dayPlace);
    EXPECT_FALSE(recompute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VetelPanelFlags,
    ::testing::Values(
        // Not placed, Vétel 2 on a day of 3: partial, disqualification cleared.
        FlagCase{0, 3, 2, 1, 1, "-", "-", 0, 0},
        // Not placed, matching Vétel: completed.
        FlagCase{0, 3, 3, 0, 0, "+", "-", 1, 0},
        // Not placed, day without Vétel rule: completed whatever the count.
        FlagCase{0, 0, 7, 0, 1, "+", "-", 1, 0},
        // Placed: the stored flags are shown and kept.
        FlagCase{4, 3, 2, 1, 1, "+", "+", 1, 1}, FlagCase{4, 0, 0, 0, 0, "-", "-", 0, 0},
        FlagCase{1, 3, 3, 0, 1, "-", "+", 0, 1}));

TEST_F(PanelTest, VetelCountRightAlignedInThreeColumns) {
    entry(1, 1).vetel = 7;
    draw(&showVetelPanel, 1, 1);
    expectField(30, 2, "Vétel:   ", 9, "  7", 3);
    // Window columns 40..42: console columns 73..75 of row 4.
    EXPECT_EQ(con.text(73, 4, 3), "  7");
    EXPECT_EQ(beeps(), 0);
}

TEST_F(PanelTest, VetelCount255PassesTheCheck) {
    entry(1, 1).vetel = 255;
    draw(&showVetelPanel, 1, 1);
    EXPECT_EQ(at(40, 2, 3), "255");
    EXPECT_EQ(beeps(), 0);
}

}  // namespace
}  // namespace zk
