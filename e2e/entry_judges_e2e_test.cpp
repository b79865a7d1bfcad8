// Two zerkam15-entry in two terminals on one folder, both in Sas's day 1
// form: each saves, and the file holds what both typed; the journal names
// both stations. The same field typed by both is put to the second judge,
// who keeps the value chosen.
//
// While one judge's keyboard rests, the other's saves come up on its screen
// without a key: an open form takes the fields its judge has not touched
// (drawn yellow on black), never the one being typed in, and row 25 counts
// the other stations; a team menu shows a new name; a form whose team the
// other removed says so, and its save asks whether to bring the team back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "data/loader.h"
#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

// The 1-based column where text (UTF-8) starts on a row of the pane.
std::optional<int> columnOf(TmuxSession& s, int row, const std::string& text) {
    const std::string line = s.screen()[static_cast<std::size_t>(row - 1)];
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return std::nullopt;
    return utf8Length(std::string_view(line).substr(0, at)) + 1;
}

std::string rightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Row 25 of the pane without its trailing blanks.
std::string row25(TmuxSession& s) { return rightTrimmed(s.screen()[24]); }

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class JudgesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        writeDataFile(dir_.path(), plainCompetitionRecord(), {namedTeam("Sas"), namedTeam("Zebra")});
    }

    std::unique_ptr<TmuxSession> judge(const char* station) {
        return std::make_unique<TmuxSession>(
            commandLine(builtProgram("zerkam15-entry"), {"--station", station, dir_.path()}));
    }

    static void chooseRow(TmuxSession& s, int n) {
        s.sendKeys("Home");
        for (int i = 1; i < n; ++i) s.sendKeys("Down");
        s.sendKeys("Enter");
    }

    // Sas's day 1 form, open and waiting for a key.
    static void openSasDay1(TmuxSession& s) {
        ASSERT_NO_FATAL_FAILURE(passTitleBox(s));
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 1);
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, 1);
        ASSERT_TRUE(s.waitFor("Sas (1. nap)")) << s.screenText();
        ASSERT_TRUE(s.waitInputRead());
    }

    // The team menu under the day menu's row, standing still.
    static void openTeamMenu(TmuxSession& s, int dayRow) {
        ASSERT_NO_FATAL_FAILURE(passTitleBox(s));
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        chooseRow(s, dayRow);
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
    }

    // The teams of the data file as saved.
    std::vector<TeamRecord> savedTeams() {
        LoadResult load = loadCompetition(dir_.path() + "15korvex.dat");
        EXPECT_TRUE(static_cast<bool>(load));
        if (!load) return {};
        const auto competition = load.takeCompetition();
        std::vector<TeamRecord> teams;
        for (int t = 1; t <= competition->teamCount; ++t) teams.push_back(competition->teams[static_cast<std::size_t>(t)]);
        return teams;
    }

    std::optional<TeamRecord> savedTeam(std::string_view name) {
        for (const TeamRecord& team : savedTeams()) {
            if (team.teamName.view() == name) return team;
        }
        return std::nullopt;
    }

    TeamRecord sas() {
        const std::optional<TeamRecord> team = savedTeam("Sas");
        if (!team) ADD_FAILURE() << "no Sas";
        return team.value_or(TeamRecord{});
    }

    std::string journal() { return fileText(dir_.path() + "15korvex.jnl"); }

    TempDir dir_;
};

TEST_F(JudgesEndToEnd, TwoJudgesInOneFormEachSaveAndTheFileHoldsBoth) {
    const auto start = judge("rajt");
    const auto finish = judge("cél");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*start));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*finish));

    start->sendLiteral("08:00:00");
    start->sendKeys("F2");
    ASSERT_TRUE(start->waitFor("Mentve")) << start->screenText();

    // The tasks count: after the three times, the Vétel count and the two
    // flags.
    for (int i = 0; i < 6; ++i) finish->sendKeys("Enter");
    finish->sendLiteral("7");
    finish->sendKeys("F2");
    ASSERT_TRUE(finish->waitFor("Mentve")) << finish->screenText();

    const TeamRecord saved = sas();
    EXPECT_EQ(saved.days[1].startTime.view(), "08:00:00");
    EXPECT_EQ(saved.days[1].tasksResult, 7);
    const std::string journal = fileText(dir_.path() + "15korvex.jnl");
    EXPECT_NE(journal.find("\"station\":\"rajt\""), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"station\":\"cél\""), std::string::npos) << journal;
    EXPECT_NE(journal.find("\"merge\""), std::string::npos) << journal;
}

TEST_F(JudgesEndToEnd, TheSameFieldTypedByBothIsChosenByTheSecond) {
    const auto first = judge("rajt");
    const auto second = judge("cél");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*first));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*second));

    first->sendLiteral("08:00:00");
    first->sendKeys("F2");
    ASSERT_TRUE(first->waitFor("Mentve")) << first->screenText();

    second->sendLiteral("08:05:00");
    second->sendKeys("F2");
    ASSERT_TRUE(second->waitFor("Mindkét helyen módosult")) << second->screenText();
    EXPECT_TRUE(second->waitFor("1: saját:  08:05:00")) << second->screenText();
    EXPECT_TRUE(second->waitFor("2: rajt ")) << second->screenText();
    EXPECT_TRUE(second->waitFor(":  08:00:00")) << second->screenText();
    ASSERT_TRUE(second->waitInputRead());
    second->sendLiteral("2");
    ASSERT_TRUE(second->waitFor("Mentve")) << second->screenText();

    EXPECT_EQ(sas().days[1].startTime.view(), "08:00:00");
    const std::string journal = fileText(dir_.path() + "15korvex.jnl");
    EXPECT_NE(journal.find("\"kept\":\"theirs\""), std::string::npos) << journal;
}

// The judge at the finish (cél) types the tasks count while the judge at
// the start (rajt) saves a start time: the finish's form, no key pressed,
// shows the start time in yellow on black and keeps the count as typed.
struct TypedWhileTheOtherSaves {
    const char* name;
    bool tasksLeft;        // the count left (Up, to the flag above) before the other's save, or still being typed
    bool otherTasksToo;    // the start's save holds a tasks count of its own (3)
    int tasksForeground;   // the count's colours after the other's save
    int tasksBackground;
};

class TypedWhileTheOtherSavesEndToEnd : public JudgesEndToEnd,
                                        public ::testing::WithParamInterface<TypedWhileTheOtherSaves> {};

TEST_P(TypedWhileTheOtherSavesEndToEnd, TheOpenFormShowsTheOthersSaveAndKeepsWhatItsJudgeTyped) {
    const TypedWhileTheOtherSaves& c = GetParam();
    const auto start = judge("rajt");
    const auto finish = judge("cél");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*start));
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*finish));

    // The tasks count: after the three times, the Vétel count and the two
    // flags.
    for (int i = 0; i < 6; ++i) finish->sendKeys("Enter");
    finish->sendLiteral("7");
    if (c.tasksLeft) finish->sendKeys("Up");
    ASSERT_TRUE(finish->waitInputRead());
    ASSERT_TRUE(finish->waitStable());

    start->sendLiteral("08:00:00");
    if (c.otherTasksToo) {
        for (int i = 0; i < 6; ++i) start->sendKeys("Enter");
        start->sendLiteral("3");
    }
    start->sendKeys("F2");
    ASSERT_TRUE(start->waitFor("Mentve")) << start->screenText();

    // No key at the finish.
    ASSERT_TRUE(finish->waitFor("1 másik gép mentett azóta")) << finish->screenText();
    ASSERT_TRUE(finish->waitStable());
    EXPECT_TRUE(endsWith(row25(*finish), "1 másik gép mentett azóta")) << row25(*finish);
    {
        const Grid g = finish->cells();
        const std::optional<int> startLabel = columnOf(*finish, 4, "Rajtidő:");
        ASSERT_TRUE(startLabel) << finish->screenText();
        // The label is 10 wide, then a blank.
        expectRun(g, *startLabel + 11, 4, "08:00:00", Yellow, Black);
        const std::optional<int> tasksLabel = columnOf(*finish, 15, "Feladatok:");
        ASSERT_TRUE(tasksLabel) << finish->screenText();
        // The count's area, 8 wide: the typed 7 alone in it.
        const int area = *tasksLabel + 11;
        const std::string tasks = textAt(g, area, 15, 8);
        const std::size_t seven = tasks.find('7');
        ASSERT_NE(seven, std::string::npos) << '"' << tasks << '"' << '\n' << finish->screenText();
        std::string others = tasks;
        others.erase(seven, 1);
        EXPECT_EQ(others, std::string(7, ' ')) << '"' << tasks << '"';
        const TmuxCell& cell = g[14][static_cast<std::size_t>(area - 1) + seven];
        EXPECT_EQ(cell.foreground, ansiOfPcColour(c.tasksForeground));
        EXPECT_EQ(cell.background, ansiOfPcColour(c.tasksBackground));
    }

    finish->sendKeys("F2");
    if (c.otherTasksToo) {
        // The count was typed at both: the finish keeps its own.
        ASSERT_TRUE(finish->waitFor("Mindkét helyen módosult")) << finish->screenText();
        EXPECT_TRUE(finish->waitFor("1: saját:  7")) << finish->screenText();
        EXPECT_TRUE(finish->waitFor(":  3")) << finish->screenText();
        ASSERT_TRUE(finish->waitInputRead());
        finish->sendLiteral("1");
    }
    ASSERT_TRUE(finish->waitFor("Mentve")) << finish->screenText();

    const TeamRecord saved = sas();
    EXPECT_EQ(saved.days[1].startTime.view(), "08:00:00");
    EXPECT_EQ(saved.days[1].tasksResult, 7);
    const std::string log = journal();
    EXPECT_NE(log.find("\"station\":\"rajt\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"station\":\"cél\""), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    EntryJudges, TypedWhileTheOtherSavesEndToEnd,
    ::testing::Values(
        // Being typed: the count's editor, yellow on light grey.
        TypedWhileTheOtherSaves{"StillTyped", false, false, Yellow, LightGrey},
        // Left with its new value: a value of the form, dark grey on light grey.
        TypedWhileTheOtherSaves{"LeftWithANewValue", true, false, DarkGrey, LightGrey},
        // Changed there as well: marked, the judge's own value kept for the
        // save to ask about.
        TypedWhileTheOtherSaves{"LeftAndChangedThereToo", true, true, Yellow, Black},
        TypedWhileTheOtherSaves{"StillTypedAndChangedThereToo", false, true, Yellow, LightGrey}),
    [](const ::testing::TestParamInfo<TypedWhileTheOtherSaves>& info) { return std::string(info.param.name); });

TEST_F(JudgesEndToEnd, ATeamMenuShowsANameSavedByTheOtherWithoutAKey) {
    const auto finish = judge("cél");
    const auto start = judge("rajt");
    ASSERT_NO_FATAL_FAILURE(openTeamMenu(*finish, 1));
    ASSERT_TRUE(finish->waitFor("Zebra")) << finish->screenText();

    // The start renames Zebra in its roster form (the teams row, then the
    // second team).
    ASSERT_NO_FATAL_FAILURE(openTeamMenu(*start, 6));
    chooseRow(*start, 2);
    ASSERT_TRUE(start->waitFor("Csapat neve:")) << start->screenText();
    ASSERT_TRUE(start->waitInputRead());
    start->sendLiteral("Bagoly");
    start->sendKeys("F2");
    ASSERT_TRUE(start->waitFor("Mentve")) << start->screenText();

    ASSERT_TRUE(finish->waitFor("Bagoly")) << finish->screenText();
    ASSERT_TRUE(finish->waitFor("(1 másik gép mentett azóta)")) << finish->screenText();
    ASSERT_TRUE(finish->waitStable());
    EXPECT_EQ(finish->screenText().find("Zebra"), std::string::npos) << finish->screenText();
    EXPECT_NE(row25(*finish).find("(1 másik gép mentett azóta)"), std::string::npos) << row25(*finish);

    // The menu's rows are the teams as saved: in name order, Bagoly first.
    chooseRow(*finish, 1);
    EXPECT_TRUE(finish->waitFor("Bagoly (1. nap)")) << finish->screenText();
}

// The start removes Sas while the finish has typed a start time in Sas's
// day form: the form says so, and its save asks whether to bring Sas back
// with what was typed.
struct BroughtBack {
    const char* name;
    const char* answer;
    bool sasKept;
};

class RemovedWhileOpenEndToEnd : public JudgesEndToEnd, public ::testing::WithParamInterface<BroughtBack> {};

TEST_P(RemovedWhileOpenEndToEnd, TheFormSaysSoAndItsSaveAsksToBringTheTeamBack) {
    const BroughtBack& c = GetParam();
    const auto finish = judge("cél");
    const auto start = judge("rajt");
    ASSERT_NO_FATAL_FAILURE(openSasDay1(*finish));
    finish->sendLiteral("08:00:00");
    finish->sendKeys("Enter");
    ASSERT_TRUE(finish->waitInputRead());
    ASSERT_TRUE(finish->waitStable());

    ASSERT_NO_FATAL_FAILURE(openTeamMenu(*start, 6));
    start->sendKeys("Home");
    start->sendKeys("DC");
    ASSERT_TRUE(start->waitFor("Biztosan törlöm: Sas? (i/n)")) << start->screenText();
    ASSERT_TRUE(start->waitInputRead());
    start->sendLiteral("i");
    ASSERT_TRUE(start->waitFor("Sas törölve")) << start->screenText();

    ASSERT_TRUE(finish->waitFor("Másik gép törölte a csapatot")) << finish->screenText();
    ASSERT_TRUE(finish->waitStable());
    EXPECT_TRUE(endsWith(row25(*finish), "Másik gép törölte a csapatot")) << row25(*finish);

    finish->sendKeys("F2");
    ASSERT_TRUE(finish->waitFor("Mindkét helyen módosult")) << finish->screenText();
    EXPECT_TRUE(finish->waitFor("Sas: a csapatot rajt ")) << finish->screenText();
    EXPECT_TRUE(finish->waitFor("törölte,")) << finish->screenText();
    EXPECT_TRUE(finish->waitFor("itt viszont módosult.")) << finish->screenText();
    EXPECT_TRUE(finish->waitFor("Visszahozzam a csapatot a módosításokkal? (i/n)")) << finish->screenText();
    ASSERT_TRUE(finish->waitInputRead());
    finish->sendLiteral(c.answer);
    ASSERT_TRUE(finish->waitFor("Mentve")) << finish->screenText();

    const std::vector<TeamRecord> teams = savedTeams();
    ASSERT_EQ(teams.size(), c.sasKept ? 2u : 1u);
    EXPECT_TRUE(savedTeam("Zebra"));
    const std::optional<TeamRecord> sas = savedTeam("Sas");
    EXPECT_EQ(sas.has_value(), c.sasKept);
    if (sas) {
        EXPECT_EQ(sas->days[1].startTime.view(), "08:00:00");
    }
}

INSTANTIATE_TEST_SUITE_P(EntryJudges, RemovedWhileOpenEndToEnd,
                         ::testing::Values(BroughtBack{"BroughtBack", "i", true}, BroughtBack{"LeftRemoved", "n", false}),
                         [](const ::testing::TestParamInfo<BroughtBack>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zk::test
