#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "screens/screen_fixtures.h"
#include "screens/screens.h"
#include "support/key_scripts.h"
#include "text/cp852.h"

namespace zk {
namespace {

using namespace zk::test;

// The roster window is (33, 2)-(78, 13). In console cells: the name's value
// area is columns 56..75 of row 4, the captain's and the members' columns
// 46..75 of rows 6, 8, 9, 10 and 11.
struct FieldCells {
    int labelColumn;
    int row;
    const char* label;  // UTF-8
    int valueColumn;
    int width;
};
constexpr FieldCells nameCells{36, 4, "Csapat neve:       ", 56, 20};
constexpr FieldCells personCells[] = {
    {36, 6, "Kapitány:", 46, 30}, {39, 8, "Tagok:", 46, 30}, {39, 9, "      ", 46, 30},
    {39, 10, "      ", 46, 30},     {39, 11, "      ", 46, 30},
};

class RosterTest : public ScreenTest {
protected:
    int alfa = 0;
    int beta = 0;

    void SetUp() override {
        ScreenTest::SetUp();
        alfa = addTeam("Alfa");
        beta = addTeam("Béta");
        team(alfa).persons[1] = cp("Kiss Anna");
        team(alfa).persons[2] = cp("Nagy Béla");
        team(alfa).persons[3] = cp("Tóth Éva");
        team(alfa).persons[4] = cp("Szabó Ádám");
        // persons[5] keeps the fresh record's "-".
    }

    std::string value(const ScreenModel& screen, const FieldCells& f) const {
        return textOf(screen, f.valueColumn, f.row, f.width);
    }

    void expectPersons(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5) {
        EXPECT_EQ(team(alfa).persons[1], cp(p1));
        EXPECT_EQ(team(alfa).persons[2], cp(p2));
        EXPECT_EQ(team(alfa).persons[3], cp(p3));
        EXPECT_EQ(team(alfa).persons[4], cp(p4));
        EXPECT_EQ(team(alfa).persons[5], cp(p5));
    }

    // The screen, and its corrections put into the competition as the main
    // menu puts them.
    void runRoster() { applyRosterEdit(comp, showRoster(tk, comp, alfa)); }

    void expectClosed() {
        EXPECT_EQ(con.pendingKeys(), 0u);
        EXPECT_EQ(con.charAt(33, 2), ' ');
        EXPECT_EQ(con.charAt(78, 13), ' ');
        EXPECT_EQ(tk.originColumn(), 1);
        EXPECT_EQ(tk.originRow(), 1);
    }
};

TEST_F(RosterTest, EnterOnEveryFieldKeepsEveryValueAndOffersTheFieldsInOrder) {
    pushEnters(6);

    runRoster();

    expectClosed();
    ASSERT_EQ(con.screensAtKeyReads().size(), 6u);
    EXPECT_EQ(team(alfa).teamName, cp("Alfa"));
    expectPersons("Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-");

    // The window's title is the name: " Alfa " from column 33 + 22 - 3.
    EXPECT_EQ(textOf(screenAtKey(0), 52, 2, 6), " Alfa ");

    // Key read k edits field k: it stands in Active colours, the fields
    // before it in Value colours, the fields after it are not drawn yet.
    const FieldCells* fields[] = {&nameCells,      &personCells[0], &personCells[1],
                                  &personCells[2], &personCells[3], &personCells[4]};
    const char* values[] = {"Alfa", "Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-"};
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("key read " + std::to_string(k));
        const ScreenModel& screen = screenAtKey(k);
        for (std::size_t f = 0; f < 6; ++f) {
            const FieldCells& cells = *fields[f];
            if (f > k) {
                const int span = cells.valueColumn + cells.width - cells.labelColumn;
                EXPECT_EQ(textOf(screen, cells.labelColumn, cells.row, span), blanks(span)) << "field " << f;
                continue;
            }
            const int labelLength = static_cast<int>(cp(cells.label).size());
            EXPECT_EQ(textOf(screen, cells.labelColumn, cells.row, labelLength + 1), padded(cells.label, labelLength + 1));
            EXPECT_EQ(attrSpan(screen, cells.labelColumn, cells.row, labelLength + 1), PlainAttr);
            EXPECT_EQ(value(screen, cells), padded(values[f], cells.width)) << "field " << f;
            EXPECT_EQ(attrSpan(screen, cells.valueColumn, cells.row, cells.width), f == k ? ActiveAttr : ValueAttr)
                << "field " << f;
        }
        EXPECT_EQ(screen.cursorColumn(), fields[k]->valueColumn);
        EXPECT_EQ(screen.cursorRow(), fields[k]->row);
    }
}

TEST_F(RosterTest, EditsAreTrimmedAndAnEmptiedFieldKeepsItsValue) {
    con.pushUtf8("  Omega");  // name: leading spaces over "Alfa"
    con.pushKey(key::Enter);
    con.pushUtf8("         ");  // captain: nine blanks over "Kiss Anna"
    con.pushKey(key::Enter);
    for (int i = 0; i < 9; ++i) con.pushExtended(key::Del);  // member 1: deleted to blanks
    con.pushKey(key::Enter);
    con.pushUtf8("X");  // member 2: left with Tab
    con.pushKey(key::Tab);
    con.pushUtf8("Y");  // member 3: left with Esc
    con.pushKey(key::Esc);
    con.pushUtf8("Horváth Ilona");  // member 4: over "-"
    con.pushKey(key::Enter);

    runRoster();

    expectClosed();
    EXPECT_EQ(team(alfa).teamName, cp("Omega"));
    expectPersons("Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "Horváth Ilona");
    // The other team is untouched.
    EXPECT_EQ(team(beta).teamName, cp("Béta"));

    // Next time the window is titled with the new name.
    con.clearKept();
    pushEnters(6);
    runRoster();
    expectClosed();
    EXPECT_EQ(textOf(screenAtKey(0), 52, 2, 7), " Omega ");
    EXPECT_EQ(value(screenAtKey(0), nameCells), padded("Omega", 20));
    EXPECT_EQ(team(alfa).teamName, cp("Omega"));
}

TEST_F(RosterTest, TabOrEscapeInEveryFieldChangesNothing) {
    for (int field = 0; field < 6; ++field) {
        con.pushUtf8("Zorro");
        con.pushKey(field % 2 == 0 ? key::Tab : key::Esc);
    }

    runRoster();

    expectClosed();
    EXPECT_EQ(team(alfa).teamName, cp("Alfa"));
    expectPersons("Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-");
}

// The screen gives its corrections back and changes nothing itself: the
// competition is as it was until the caller applies the edit, which then
// replaces the team's name and persons and nothing else.
struct RosterEditCase {
    const char* name;
    std::vector<int> keys;
    const char* teamName;     // UTF-8, as the edit holds it
    const char* persons[5];   // persons[1..5]
};

void PrintTo(const RosterEditCase& c, std::ostream* os) { *os << c.name; }

const std::vector<int> Enter1{key::Enter};

class RosterEditTest : public RosterTest, public ::testing::WithParamInterface<RosterEditCase> {};

TEST_P(RosterEditTest, GivesTheEditAndLeavesTheCompetitionToTheCaller) {
    const RosterEditCase& c = GetParam();
    team(alfa).days[1].vetel = 4;
    team(alfa).frameGameResult = 12;
    team(alfa).overallPlace = 2;
    pushKeys(con, c.keys);
    const RecordBytes alfaBefore = encodeRecord(team(alfa));
    const RecordBytes betaBefore = encodeRecord(team(beta));

    const RosterEdit edit = showRoster(tk, comp, alfa);

    expectClosed();
    EXPECT_EQ(edit.team, alfa);
    EXPECT_EQ(cp852::toUtf8(edit.teamName.text()), c.teamName);
    for (int slot = 1; slot <= PersonSlots; ++slot) {
        EXPECT_EQ(cp852::toUtf8(edit.persons[static_cast<std::size_t>(slot)].text()), c.persons[slot - 1])
            << "person " << slot;
    }
    EXPECT_EQ(encodeRecord(team(alfa)), alfaBefore) << "the screen wrote the competition";

    applyRosterEdit(comp, edit);

    TeamRecord expected = decodeRecord(alfaBefore);
    expected.teamName = cp(c.teamName);
    for (int slot = 1; slot <= PersonSlots; ++slot) {
        expected.persons[static_cast<std::size_t>(slot)] = cp(c.persons[slot - 1]);
    }
    EXPECT_EQ(encodeRecord(team(alfa)), encodeRecord(expected));
    EXPECT_EQ(encodeRecord(team(beta)), betaBefore);
    EXPECT_EQ(comp.teamCount, 2);
}

// Typing starts in the field's first column and overwrites what stands
// there: "Ede" over "Nagy Béla" leaves "Edey Béla".
INSTANTIATE_TEST_SUITE_P(
    Keys, RosterEditTest,
    ::testing::Values(
        RosterEditCase{"enterOnEveryField", enterKeys(6), "Alfa",
                       {"Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-"}},
        RosterEditCase{"nameTypedWithLeadingBlanks", typedKeys("  Omega") + enterKeys(6), "Omega",
                       {"Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-"}},
        RosterEditCase{"captainTypedOverLonger", Enter1 + typedKeys("Horváth Ilona") + enterKeys(5), "Alfa",
                       {"Horváth Ilona", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-"}},
        RosterEditCase{"memberTypedOverShorter", enterKeys(2) + typedKeys("Ede") + enterKeys(4), "Alfa",
                       {"Kiss Anna", "Edey Béla", "Tóth Éva", "Szabó Ádám", "-"}},
        RosterEditCase{"lastMemberOverTheDash", enterKeys(5) + typedKeys("Vincze Lőrinc") + Enter1, "Alfa",
                       {"Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "Vincze Lőrinc"}},
        RosterEditCase{"blanksKeepTheCaptain", Enter1 + typedKeys("         ") + enterKeys(5), "Alfa",
                       {"Kiss Anna", "Nagy Béla", "Tóth Éva", "Szabó Ádám", "-"}},
        RosterEditCase{"tabAndEscapeKeepTheirFields",
                       typedKeys("Zorro") + std::vector<int>{key::Tab} + typedKeys("Zorro") +
                           std::vector<int>{key::Esc} + typedKeys("Zeta") + enterKeys(4),
                       "Alfa", {"Kiss Anna", "Zeta Béla", "Tóth Éva", "Szabó Ádám", "-"}}),
    [](const ::testing::TestParamInfo<RosterEditCase>& info) { return std::string(info.param.name); });

// Until the edit is applied, the next roster of the team starts from the
// values in the competition.
TEST_F(RosterTest, AnEditNotAppliedIsNotOfferedAgain) {
    con.pushUtf8("Omega");
    pushEnters(6);
    const RosterEdit dropped = showRoster(tk, comp, alfa);
    EXPECT_EQ(cp852::toUtf8(dropped.teamName.text()), "Omega");

    con.clearKept();
    pushEnters(6);
    const RosterEdit again = showRoster(tk, comp, alfa);
    EXPECT_EQ(textOf(screenAtKey(0), 52, 2, 6), " Alfa ");
    EXPECT_EQ(value(screenAtKey(0), nameCells), padded("Alfa", 20));
    EXPECT_EQ(cp852::toUtf8(again.teamName.text()), "Alfa");
}

}  // namespace
}  // namespace zk
