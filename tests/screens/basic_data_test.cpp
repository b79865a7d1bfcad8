#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/screen_fixtures.h"
#include "screens/screens.h"
#include "support/key_scripts.h"

namespace zk {
namespace {

using namespace zk::test;

// Window 1 is (33, 2)-(78, 13); in console cells the terrain's value area
// is columns 45..74 of row 4, day d's name columns 43..64 and its Vétel
// value columns 74..76 of row d + 5. Window 2 is (33, 14)-(78, 23); its four
// value areas are columns 63..65 of rows 18..21, with "%" in column 66.
constexpr int TerrainColumn = 45;
constexpr int DayNameColumn = 43;
constexpr int VetelColumn = 74;
constexpr int WeightColumn = 63;
constexpr int PercentColumn = 66;
constexpr int dayRow(int d) { return d + 5; }
constexpr int weightRow(int k) { return 17 + k; }  // k = 1 time, 2 capture, 3 tasks, 4 test

// Key reads with Enter on every field: 0 terrain; 1 + 2(d-1) day d's name
// and the next one its Vétel value; then from 9 four per day's window 2.
constexpr std::size_t WindowOneReads = 9;
constexpr std::size_t WindowTwoReads = 16;

// The maxima as a text, so that failures show them.
std::string text(const DayMaxima& m) {
    return "time " + std::to_string(m.timeMax) + ", tasks " + std::to_string(m.tasksMax) + ", test " +
           std::to_string(m.testMax) + ", capture " + std::to_string(m.captureMax);
}

// A window title of n characters (with its two blanks) starts at column
// x1 + dw div 2 - n div 2 of the window's top row.
std::string titleAt(const ScreenModel& screen, int row, const std::string& utf8Title) {
    const int n = static_cast<int>(cp(utf8Title).size()) + 2;
    return textOf(screen, 33 + 22 - n / 2, row, n);
}

class BasicDataTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        comp.terrain = cp("Bükk");
        comp.dayNames[1] = cp("Hegyi túra");
        comp.dayNames[2] = cp("Erdei verseny");
        // Day 3 keeps its initial name "nap" and the blanks of its menu row.
        comp.dayNames[4] = cp("Éjszakai");
        comp.dayVetel = {0, 3, 0, 2, 0};
        //                 time, tasks, test, capture
        comp.dayMaxima[1] = {66, 34, 0, 0};
        comp.dayMaxima[2] = {40, 20, 10, 30};
        comp.dayMaxima[3] = {100, 0, 0, 0};
        comp.dayMaxima[4] = {25, 25, 25, 25};
        addTeam("Alfa");
        con.beforeKeyRead = [this] { day1MaximaAtKeyRead.push_back(comp.dayMaxima[1]); };
    }

    std::vector<DayMaxima> day1MaximaAtKeyRead;

    // The screen, and its values put into the competition as the main menu
    // puts them.
    void run() {
        applyBasicDataEdit(comp, showBasicData(tk, comp, statusLine));
        EXPECT_EQ(con.pendingKeys(), 0u);
        // Both windows are gone.
        for (int row = 2; row <= 23; ++row) EXPECT_EQ(con.text(33, row, 46), blanks(46)) << "row " << row;
        EXPECT_EQ(tk.originColumn(), 1);
        EXPECT_EQ(tk.originRow(), 1);
        EXPECT_EQ(con.model().ignoredPlacements(), 0);
    }

    std::string weightValue(const ScreenModel& s, int k) const { return textOf(s, WeightColumn, weightRow(k), 3); }
    std::uint8_t weightAttr(const ScreenModel& s, int k) const { return attrSpan(s, WeightColumn, weightRow(k), 3); }

    void expectMaximaUnchangedExcept(int day) {
        const DayMaxima original[] = {{}, {66, 34, 0, 0}, {40, 20, 10, 30}, {100, 0, 0, 0}, {25, 25, 25, 25}};
        for (int d = 1; d <= 4; ++d) {
            if (d == day) continue;
            EXPECT_EQ(text(comp.dayMaxima[static_cast<std::size_t>(d)]), text(original[d])) << "day " << d;
        }
    }
};

TEST_F(BasicDataTest, EnterOnEveryFieldKeepsEveryValue) {
    pushEnters(static_cast<int>(WindowOneReads + WindowTwoReads));

    run();

    EXPECT_EQ(keyReads(), 25);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(comp.terrain, cp("Bükk"));
    EXPECT_EQ(comp.dayVetel, (std::array<std::uint8_t, 5>{0, 3, 0, 2, 0}));
    expectMaximaUnchangedExcept(0);
    // Each name is the 22-character value area as returned: the same name
    // filled with blanks, so that " 1. " and the name fill the menu row.
    EXPECT_EQ(comp.dayNames[1], cp(padded("Hegyi túra", 22)));
    EXPECT_EQ(comp.dayNames[2], cp(padded("Erdei verseny", 22)));
    EXPECT_EQ(comp.dayNames[3].bytes(), "nap                   ");
    EXPECT_EQ(comp.dayNames[4], cp(padded("Éjszakai", 22)));
}

TEST_F(BasicDataTest, WindowOneOffersTerrainThenEachDaysNameAndVetel) {
    pushEnters(static_cast<int>(WindowOneReads + WindowTwoReads));

    run();

    const ScreenModel& terrain = screenAtKey(0);
    EXPECT_EQ(titleAt(terrain, 2, "Verseny alapadatok"), " Verseny alapadatok ");
    EXPECT_EQ(textOf(terrain, 35, 4, 10), "Terep:    ");
    EXPECT_EQ(attrSpan(terrain, 35, 4, 10), PlainAttr);
    EXPECT_EQ(textOf(terrain, TerrainColumn, 4, 30), padded("Bükk", 30));
    EXPECT_EQ(attrSpan(terrain, TerrainColumn, 4, 30), ActiveAttr);
    EXPECT_EQ(textOf(terrain, 35, dayRow(1), 40), blanks(40));  // not offered yet

    // Day 2's Vétel value is being edited: day 1 is done, day 3 not drawn.
    const ScreenModel& vetel2 = screenAtKey(4);
    EXPECT_EQ(textOf(vetel2, TerrainColumn, 4, 30), padded("Bükk", 30));
    EXPECT_EQ(attrSpan(vetel2, TerrainColumn, 4, 30), ValueAttr);
    EXPECT_EQ(textOf(vetel2, 35, dayRow(1), 8), "1. nap: ");
    EXPECT_EQ(textOf(vetel2, DayNameColumn, dayRow(1), 22), padded("Hegyi túra", 22));
    EXPECT_EQ(attrSpan(vetel2, DayNameColumn, dayRow(1), 22), ValueAttr);
    EXPECT_EQ(textOf(vetel2, 67, dayRow(1), 7), "Vétel: ");
    EXPECT_EQ(attrSpan(vetel2, 67, dayRow(1), 7), PlainAttr);
    EXPECT_EQ(textOf(vetel2, VetelColumn, dayRow(1), 3), "  3");  // right-aligned once accepted
    EXPECT_EQ(attrSpan(vetel2, VetelColumn, dayRow(1), 3), ValueAttr);
    EXPECT_EQ(textOf(vetel2, DayNameColumn, dayRow(2), 22), padded("Erdei verseny", 22));
    EXPECT_EQ(textOf(vetel2, VetelColumn, dayRow(2), 3), "0  ");
    EXPECT_EQ(attrSpan(vetel2, VetelColumn, dayRow(2), 3), ActiveAttr);
    EXPECT_EQ(textOf(vetel2, 35, dayRow(3), 40), blanks(40));

    // Day 3's name starts from characters 5 to 26 of its label.
    EXPECT_EQ(textOf(screenAtKey(5), DayNameColumn, dayRow(3), 22), padded("nap", 22));
    EXPECT_EQ(textOf(screenAtKey(5), 35, dayRow(3), 8), "3. nap: ");
}

TEST_F(BasicDataTest, WindowTwoOpensForEachDayInTurnUnderWindowOne) {
    pushEnters(static_cast<int>(WindowOneReads + WindowTwoReads));

    run();

    const char* titles[] = {"1. nap (Hegyi túra)", "2. nap (Erdei verseny)", "3. nap (nap)", "4. nap (Éjszakai)"};
    const char* values[4][4] = {
        {"66 ", "0  ", "34 ", "0  "}, {"40 ", "30 ", "20 ", "10 "}, {"100", "0  ", "0  ", "0  "}, {"25 ", "25 ", "25 ", "25 "}};
    for (std::size_t d = 0; d < 4; ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        const std::size_t first = WindowOneReads + 4 * d;
        const ScreenModel& time = screenAtKey(first);
        EXPECT_EQ(titleAt(time, 14, titles[d]), " " + std::string(titles[d]) + " ");
        EXPECT_EQ(textOf(time, 42, 16, 28), "Versenydimenziók  súlyozása:");
        EXPECT_EQ(attrSpan(time, 42, 16, 28), PlainAttr);
        EXPECT_EQ(textOf(time, 44, 18, 19), "Menetteljesítmény: ");
        EXPECT_EQ(attrSpan(time, 44, 18, 19), PlainAttr);
        EXPECT_EQ(weightValue(time, 1), values[d][0]);
        EXPECT_EQ(weightAttr(time, 1), ActiveAttr);
        EXPECT_EQ(textOf(time, PercentColumn, 18, 1), "%");
        EXPECT_EQ(time.cell(PercentColumn, 18).attr, ValueAttr);
        EXPECT_EQ(textOf(time, 44, 19, 23), blanks(23));  // capture not offered yet
        // Window 1 stays below, with its last drawing.
        EXPECT_EQ(textOf(time, VetelColumn, dayRow(4), 3), "  0");

        const ScreenModel& test = screenAtKey(first + 3);
        EXPECT_EQ(textOf(test, 44, 19, 19), "Pontfogás:         ");
        EXPECT_EQ(textOf(test, 44, 20, 19), "Feladatok:         ");
        EXPECT_EQ(textOf(test, 44, 21, 19), "Teszt:             ");
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(weightValue(test, k), values[d][k - 1]) << "field " << k;
            EXPECT_EQ(weightAttr(test, k), ValueAttr) << "field " << k;
            EXPECT_EQ(textOf(test, PercentColumn, weightRow(k), 1), "%");
        }
        EXPECT_EQ(weightValue(test, 4), values[d][3]);
        EXPECT_EQ(weightAttr(test, 4), ActiveAttr);
        EXPECT_EQ(textOf(test, PercentColumn, 21, 1), "%");
    }
}

// Day 1 holds time 66, capture 0, tasks 34, test 0; a 1 typed into the test
// field makes 101.
TEST_F(BasicDataTest, SumOf101GivesTheMessageAndTheFourFieldsAgain) {
    pushEnters(static_cast<int>(WindowOneReads));
    pushEnters(3);         // reads 9..11: 66, 0, 34
    con.pushUtf8("1");     // read 12
    con.pushKey(key::Enter);  // read 13: sum 101
    con.pushKey(' ');      // read 14: ends the message
    pushEnters(3);         // reads 15..17: 66, 0, 34 again
    con.pushUtf8("0");     // read 18
    con.pushKey(key::Enter);  // read 19: sum 100
    pushEnters(12);        // days 2..4

    run();

    EXPECT_EQ(keyReads(), 32);
    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(text(comp.dayMaxima[1]), text(DayMaxima{66, 34, 0, 0}));
    expectMaximaUnchangedExcept(1);

    // The message stands on row 25 while its key is awaited: 80 blanks, 28
    // characters and a blank make 109, so it starts at column 82 - 54.
    const ScreenModel& message = screenAtKey(14);
    EXPECT_EQ(textOf(message, 28, 25, 28), "Az összeg adja ki a 100%-ot!");
    EXPECT_EQ(attrSpan(message, 28, 25, 28), AlertAttr);
    EXPECT_EQ(weightValue(message, 4), "1  ");
    // The stored maxima wait for a sum of 100; the working copy holds the 1.
    EXPECT_EQ(text(day1MaximaAtKeyRead.at(14)), text(DayMaxima{66, 34, 0, 0}));

    // Then the status line is back and the four fields come again with the
    // working copy's values: 66, 0, 34 and 1.
    const int statusLength = static_cast<int>(statusLine.size());
    EXPECT_EQ(textOf(screenAtKey(15), 80 - statusLength, 25, statusLength), cp852::toUtf8(statusLine));
    const char* again[] = {"66 ", "0  ", "34 ", "1  "};
    for (int k = 1; k <= 4; ++k) {
        const ScreenModel& s = screenAtKey(static_cast<std::size_t>(14 + k));
        EXPECT_EQ(weightValue(s, k), again[k - 1]) << "field " << k;
        EXPECT_EQ(weightAttr(s, k), ActiveAttr) << "field " << k;
    }
    // Window 2 of day 1 stayed open through the message.
    EXPECT_EQ(titleAt(screenAtKey(15), 14, "1. nap (Hegyi túra)"), " 1. nap (Hegyi túra) ");
}

// A time field cleared or holding no number counts as 0; with 66 typed into
// the capture field the sum is 100 at once.
struct NoNumberCase {
    const char* name;
    std::vector<int> keys;  // typed into the time field before Enter
};

void PrintTo(const NoNumberCase& c, std::ostream* os) { *os << c.name; }

class BasicDataNoNumberTest : public BasicDataTest, public ::testing::WithParamInterface<NoNumberCase> {};

TEST_P(BasicDataNoNumberTest, WeightFieldWithoutANumberCountsZero) {
    pushEnters(static_cast<int>(WindowOneReads));
    for (int k : GetParam().keys) con.pushKey(k);
    con.pushKey(key::Enter);
    con.pushUtf8("66");
    pushEnters(3);  // capture 66, tasks 34, test 0
    pushEnters(12);

    run();

    EXPECT_EQ(beeps(), 0);
    EXPECT_EQ(text(comp.dayMaxima[1]), text(DayMaxima{0, 34, 0, 66}));
    expectMaximaUnchangedExcept(1);
}

INSTANTIATE_TEST_SUITE_P(Texts, BasicDataNoNumberTest,
                         ::testing::Values(NoNumberCase{"letters", {'a', 'b', 'c'}},
                                           NoNumberCase{"blanks", {' ', ' ', ' '}},
                                           NoNumberCase{"deleted", {0, key::Del, 0, key::Del}},
                                           NoNumberCase{"blankInside", {'6', ' ', '6'}}),
                         [](const ::testing::TestParamInfo<NoNumberCase>& info) {
                             return std::string(info.param.name);
                         });

// A minus sign makes a number below 0, which no maximum holds: the error
// signal, and the field offered again from the unchanged working copy.
TEST_F(BasicDataTest, NegativeMaximumIsRefusedAndOfferedAgain) {
    pushEnters(static_cast<int>(WindowOneReads));
    con.pushUtf8("-5");       // reads 9, 10
    con.pushKey(key::Enter);  // read 11: refused
    pushEnters(4);            // read 12: time again, then capture, tasks, test
    pushEnters(12);

    run();

    EXPECT_EQ(beeps(), 1);
    const ScreenModel& again = screenAtKey(12);
    EXPECT_EQ(weightValue(again, 1), "66 ");
    EXPECT_EQ(weightAttr(again, 1), ActiveAttr);
    EXPECT_EQ(textOf(again, 44, 19, 23), blanks(23));  // capture still to come
    EXPECT_EQ(text(comp.dayMaxima[1]), text(DayMaxima{66, 34, 0, 0}));
    expectMaximaUnchangedExcept(0);
}

// Record 0 may hold a time maximum up to 16777215: its 3-column field
// shows "***", never the first three digits (167, which with the "%" would
// read as 167%). Left as it is, the field keeps the value; the sum is then
// not 100, and the value is typed over (the third "*" deleted).
TEST_F(BasicDataTest, MaximumWiderThanItsFieldShowsAsStarsAndIsKeptUntilTypedOver) {
    comp.dayMaxima[1].timeMax = 16777215;
    pushEnters(static_cast<int>(WindowOneReads));
    pushEnters(4);            // reads 9..12: "***" kept, 0, 34, 0
    con.pushKey(' ');         // read 13: ends the message
    con.pushUtf8("66");       // reads 14, 15
    con.pushKey(0);           // read 16
    con.pushKey(key::Del);    // read 17
    pushEnters(4);            // reads 18..21: 66, 0, 34, 0
    pushEnters(12);

    run();

    EXPECT_EQ(keyReads(), 34);
    EXPECT_EQ(beeps(), 0);
    const ScreenModel& first = screenAtKey(9);
    EXPECT_EQ(textOf(first, WeightColumn, weightRow(1), 4), "***%");
    EXPECT_EQ(weightAttr(first, 1), ActiveAttr);
    EXPECT_EQ(textOf(screenAtKey(13), 28, 25, 28), "Az összeg adja ki a 100%-ot!");
    EXPECT_EQ(weightValue(screenAtKey(14), 1), "***");
    EXPECT_EQ(weightValue(screenAtKey(18), 1), "66 ");
    EXPECT_EQ(text(comp.dayMaxima[1]), text(DayMaxima{66, 34, 0, 0}));
    expectMaximaUnchangedExcept(1);
}

// Day 1's Vétel value starts as 3; an entry is typed over it and ended with
// Enter. A refused entry gives one error signal and the field again, from 3,
// where Enter keeps 3.
struct VetelCase {
    const char* name;
    const char* typed;
    bool accepted;
    int stored;
};

void PrintTo(const VetelCase& c, std::ostream* os) { *os << c.name; }

class BasicDataVetelTest : public BasicDataTest, public ::testing::WithParamInterface<VetelCase> {};

TEST_P(BasicDataVetelTest, EntryIsStoredOrRefused) {
    const VetelCase& c = GetParam();
    pushEnters(2);  // terrain, day 1's name
    con.pushUtf8(c.typed);
    con.pushKey(key::Enter);
    if (!c.accepted) pushEnters(1);
    pushEnters(6 + static_cast<int>(WindowTwoReads));

    run();

    EXPECT_EQ(comp.dayVetel[1], c.stored);
    EXPECT_EQ(beeps(), c.accepted ? 0 : 1);
    if (!c.accepted) {
        const ScreenModel& again = screenAtKey(2 + std::string(c.typed).size() + 1);
        EXPECT_EQ(textOf(again, VetelColumn, dayRow(1), 3), "3  ");
        EXPECT_EQ(attrSpan(again, VetelColumn, dayRow(1), 3), ActiveAttr);
        EXPECT_EQ(textOf(again, 35, dayRow(2), 40), blanks(40));  // day 2 not offered yet
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, BasicDataVetelTest,
                         ::testing::Values(VetelCase{"largestByte", "255", true, 255},
                                           VetelCase{"zero", "0", true, 0},
                                           VetelCase{"aboveAByte", "256", false, 3},
                                           VetelCase{"threeHundred", "300", false, 3},
                                           VetelCase{"nineHundredNinetyNine", "999", false, 3},
                                           VetelCase{"notANumber", "12a", false, 3},
                                           VetelCase{"negative", "-1", false, 3}),
                         [](const ::testing::TestParamInfo<VetelCase>& info) { return std::string(info.param.name); });

TEST_F(BasicDataTest, VetelWithTrailingBlanksIsShownRightAligned) {
    pushEnters(2);
    con.pushUtf8("7");  // over "3": the field holds 7 and two blanks
    pushEnters(1 + 6 + static_cast<int>(WindowTwoReads));

    run();

    EXPECT_EQ(comp.dayVetel[1], 7);
    const ScreenModel& next = screenAtKey(4);  // day 2's name
    EXPECT_EQ(textOf(next, VetelColumn, dayRow(1), 3), "  7");
    EXPECT_EQ(attrSpan(next, VetelColumn, dayRow(1), 3), ValueAttr);
}

TEST_F(BasicDataTest, DayNameChangesTheDaysNameAndWindowTwosTitle) {
    pushEnters(1);
    con.pushUtf8("Erdei verseny");  // over "Hegyi túra"
    pushEnters(1 + 7 + static_cast<int>(WindowTwoReads));

    run();

    EXPECT_EQ(comp.dayNames[1], cp(padded("Erdei verseny", 22)));
    EXPECT_EQ(comp.dayNames[1].size(), 22u);
    const ScreenModel& weights = screenAtKey(1 + 13 + 1 + 7);
    EXPECT_EQ(titleAt(weights, 14, "1. nap (Erdei verseny)"), " 1. nap (Erdei verseny) ");
}

struct TerrainCase {
    const char* name;
    const char* typed;
    const char* stored;
};

void PrintTo(const TerrainCase& c, std::ostream* os) { *os << c.name; }

class BasicDataTerrainTest : public BasicDataTest, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(BasicDataTerrainTest, TerrainIsTrimmed) {
    con.pushUtf8(GetParam().typed);  // over "Bükk"
    pushEnters(1 + 8 + static_cast<int>(WindowTwoReads));

    run();

    EXPECT_EQ(comp.terrain, cp(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Texts, BasicDataTerrainTest,
                         ::testing::Values(TerrainCase{"blanksOnlyBecomeEmpty", "    ", ""},
                                           TerrainCase{"leadingBlanksDropped", "  Mátra", "Mátra"}),
                         [](const ::testing::TestParamInfo<TerrainCase>& info) {
                             return std::string(info.param.name);
                         });

// The screen gives the values back and changes nothing itself: the
// competition is as it was until the caller applies the edit, which then
// holds the values edited and the rest as they were.
struct BasicDataEditCase {
    const char* name;
    std::vector<int> keys;
    const char* terrain;      // UTF-8
    const char* dayName1;     // UTF-8, the 22 characters of day 1's field
    int vetel1;
    DayMaxima maxima1;        // time, tasks, test, capture
};

void PrintTo(const BasicDataEditCase& c, std::ostream* os) { *os << c.name; }


// Every value of an edit as one text, so that a failure shows them all.
std::string text(const BasicDataEdit& e) {
    std::string t = "terrain '" + cp852::toUtf8(e.terrain.text()) + "'";
    for (int d = 1; d <= Days; ++d) {
        const auto i = static_cast<std::size_t>(d);
        t += "; day " + std::to_string(d) + " '" + cp852::toUtf8(e.dayNames[i]) + "' Vétel " +
             std::to_string(e.dayVetel[i]) + ", " + text(e.dayMaxima[i]);
    }
    return t;
}

class BasicDataEditTest : public BasicDataTest, public ::testing::WithParamInterface<BasicDataEditCase> {};

TEST_P(BasicDataEditTest, GivesTheEditAndLeavesTheCompetitionToTheCaller) {
    const BasicDataEditCase& c = GetParam();
    pushKeys(con, c.keys);
    const std::string before = text(basicDataOf(comp));

    const BasicDataEdit edit = showBasicData(tk, comp, statusLine);

    EXPECT_EQ(con.pendingKeys(), 0u);
    EXPECT_EQ(text(basicDataOf(comp)), before) << "the screen wrote the competition";
    // Days 2 to 4 come back as the Enter keys leave them: the names filled
    // to their field's 22 characters.
    BasicDataEdit expected;
    expected.terrain = cp(c.terrain);
    expected.dayNames = {Cp852Text(), cp(c.dayName1), cp(padded("Erdei verseny", 22)), cp(padded("nap", 22)),
                         cp(padded("Éjszakai", 22))};
    expected.dayVetel = {0, static_cast<std::uint8_t>(c.vetel1), 0, 2, 0};
    expected.dayMaxima = {DayMaxima{}, c.maxima1, DayMaxima{40, 20, 10, 30}, DayMaxima{100, 0, 0, 0},
                          DayMaxima{25, 25, 25, 25}};
    EXPECT_EQ(text(edit), text(expected));

    applyBasicDataEdit(comp, edit);

    EXPECT_EQ(text(basicDataOf(comp)), text(expected));
    // What the screen does not offer stays.
    EXPECT_EQ(comp.teamCount, 1);
    EXPECT_EQ(comp.teams[1].teamName, cp("Alfa"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BasicDataEditTest,
    ::testing::Values(
        BasicDataEditCase{"enterOnEveryField", enterKeys(WindowOneReads + WindowTwoReads), "Bükk",
                          "Hegyi túra            ", 3, DayMaxima{66, 34, 0, 0}},
        // "Mátra" over "Bükk", "Erdei verseny" over "Hegyi túra".
        BasicDataEditCase{"terrainAndDayNameTypedOver",
                          typedKeys("Mátra") + enterKeys(1) + typedKeys("Erdei verseny") +
                              enterKeys(WindowOneReads - 1 + WindowTwoReads),
                          "Mátra", "Erdei verseny         ", 3, DayMaxima{66, 34, 0, 0}},
        // Vétel 7 over 3; day 1's maxima 40, 30, 30, 0 over 66, 0, 34, 0.
        BasicDataEditCase{"vetelAndMaximaTypedOver",
                          enterKeys(2) + typedKeys("7") + enterKeys(7) + typedKeys("40") + enterKeys(1) + typedKeys("30") +
                              enterKeys(1) + typedKeys("30") + enterKeys(2) + enterKeys(12),
                          "Bükk", "Hegyi túra            ", 7, DayMaxima{40, 30, 0, 30}},
        // A sum of 101 is offered again; the test field then gets its 0 back.
        BasicDataEditCase{"sumCorrectedAfterTheMessage",
                          enterKeys(WindowOneReads + 3) + typedKeys("1") + enterKeys(1) + std::vector<int>{' '} + enterKeys(3) +
                              typedKeys("0") + enterKeys(1) + enterKeys(12),
                          "Bükk", "Hegyi túra            ", 3, DayMaxima{66, 34, 0, 0}}),
    [](const ::testing::TestParamInfo<BasicDataEditCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk
