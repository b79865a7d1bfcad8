// zerkam15-datafile check: every value the viewer will refuse, beep at or
// cut, one line each with record, day and field.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/loader.h"
#include "data/records.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk {
namespace {

struct CheckRun {
    int exitCode = -1;
    std::vector<std::string> lines;
};

class DatafileCheck : public ::testing::Test {
protected:
    test::TempDir dir;
    const std::string tool = test::builtProgram("zerkam15-datafile");

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(tool)) << tool << " is not built (target zerkam15-datafile)";
    }

    CheckRun check(const std::string& file) {
        const test::ProgramRun run = test::runProgramCapturing(tool, {"check", file});
        CheckRun r;
        r.exitCode = run.exitCode;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) r.lines.push_back(line);
        return r;
    }
};

// True when some line holds every part, in order.
bool listed(const CheckRun& r, std::initializer_list<std::string> parts) {
    for (const auto& line : r.lines) {
        std::size_t at = 0;
        bool all = true;
        for (const auto& p : parts) {
            at = line.find(p, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            at += p.size();
        }
        if (all) return true;
    }
    return false;
}

// The team with an hour's running time on the given days, its runTime and
// runSeconds agreeing: a day with a running time maximum and no team with a
// time is a finding of its own.
TeamRecord withTimes(TeamRecord team, std::initializer_list<int> days = {1, 2, 3, 4}) {
    for (int d : days) {
        team.days[d].startTime = "08:00:00";
        team.days[d].finishTime = "09:00:00";
        team.days[d].runTime = "01:00:00";
        team.days[d].runSeconds = 3600;
    }
    return team;
}

std::string allLines(const CheckRun& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

// The demo holds two names that differ in case only, on purpose (the name
// order puts them side by side); nothing else. Its night stage ends past
// midnight, which is no finding.
TEST_F(DatafileCheck, TheDemoHasOnlyItsTwoLookalikeNames) {
    CheckRun r = check(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> expected = {
        "team 15 \"SÓLYOM\": differs from team 5 \"Sólyom\" only in case or accents; the menus and the rankings "
        "show both, easily taken for one team"};
    EXPECT_EQ(r.lines, expected) << allLines(r);
}

TEST_F(DatafileCheck, ListsTimesAndCountsTheViewerBeepsAt) {
    TeamRecord alma = test::namedTeam("Alma");
    alma.days[2].startTime = "25:61:00";  // minutes above 59
    alma.days[1].finishTime = "12:30:5";  // filled with a blank by its field
    alma.days[3].waitTime = "48:00:01";   // above 48:00:00
    alma.days[4].startTime = "48:00:00";  // valid
    alma.days[4].finishTime = "12.30.00"; // no colons
    alma.days[1].runTime = "99:99:99";    // derived, never checked
    alma.days[1].tasksResult = 5001;
    alma.days[1].testResult = 5000;       // valid
    alma.days[2].captureResult = 6000;
    alma.frameGameResult = 5001;
    alma.frameGamePoints = zk::test::points(100.0L);  // as the day-4 sheet computes it
    TeamRecord beka = withTimes(test::namedTeam("Béka"));
    beka.days[3].testResult = 65535;
    const std::string file = test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {alma, beka});

    CheckRun r = check(file);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 2", "startTime", "25:61:00"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 1", "finishTime", "12:30:5"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 3", "waitTime", "48:00:01"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 4", "finishTime", "12.30.00"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 1", "tasksResult", "5001"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 2", "captureResult", "6000"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "frameGameResult", "5001"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 2 \"Béka\"", "day 3", "testResult", "65535"})) << allLines(r);
    EXPECT_EQ(r.lines.size(), 8u) << allLines(r);
}

TEST_F(DatafileCheck, ListsMaximaThatDoNotAddUpOrDoNotFit) {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.scores[2].tasksPoints = zk::test::points(30.0L);              // 66 + 30 = 96
    r0.scores[3].timePoints = zk::test::points(2e7L);                // clamped to 16777215
    r0.scores[4].timePoints = zk::test::points(66.9L);               // 66 + 33 = 99
    r0.scores[4].tasksPoints = zk::test::points(33.99L);
    r0.scores[1].timePoints = zk::test::points(76.0L);               // 76 + 34 - 10 ...
    r0.scores[1].testPoints = zk::test::points(-10.0L);              // ... the viewer holds 0
    // Alma has a tasks result on every day (so every day has been run) and
    // no running time.
    TeamRecord alma = test::namedTeam("Alma");
    for (int d = 1; d <= 4; ++d) alma.days[d].tasksResult = 1;
    const std::string file = test::writeDataFile(dir.path(), r0, {alma});

    CheckRun r = check(file);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(listed(r, {"record 0", "day 2", "maxima", "96", "not 100"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0", "day 3", "timePoints", "20000000", "16777215"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0", "day 3", "maxima", "not 100"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0", "day 4", "maxima", "99", "not 100"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0", "day 1", "testPoints", "-10", "uses 0"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0", "day 1", "maxima", "110", "not 100"})) << allLines(r);
    // 16777215 is also wider than the fields that show it.
    EXPECT_TRUE(listed(r, {"record 0, day 3, timePoints (maximum): 16777215", "3 columns", "***"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0, day 3, timePoints (maximum) x 1.50: 25165822.500", "5 columns", "*****"})) << allLines(r);
    // Alma has no running time: each day's time maximum scores nothing.
    for (const char* day : {"day 1", "day 2", "day 3", "day 4"}) {
        EXPECT_TRUE(listed(r, {"record 0, ", day, ": the running time has the maximum", "every team's runSeconds is 0"}))
            << day << allLines(r);
    }
    EXPECT_EQ(r.lines.size(), 12u) << allLines(r);
}

// The maximum the check says the viewer uses is the one loading keeps, for
// values inside, below and above the field's range 0..65535.
TEST_F(DatafileCheck, SaysTheMaximumThatLoadingKeeps) {
    struct Case {
        long double tasksPoints;
        std::uint16_t kept;
        std::string finding;  // empty: none about the value itself
    };
    const Case cases[] = {
        {34.9L, 34, ""},
        {-0.5L, 0, ""},  // truncates to 0 from below: in range
        {65535.75L, 65535, ""},
        {-10.0L, 0, "record 0, day 1, tasksPoints: -10 truncates to -10, outside 0..65535; the viewer uses 0"},
        {65536.0L, 65535,
         "record 0, day 1, tasksPoints: 65536 truncates to 65536, outside 0..65535; the viewer uses 65535"},
        {70000.5L, 65535,
         "record 0, day 1, tasksPoints: 70000.5 truncates to 70000, outside 0..65535; the viewer uses 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<double>(c.tasksPoints)));
        CompetitionRecord r0 = test::plainCompetitionRecord();  // day 1: time 66, tasks 34
        r0.scores[1].tasksPoints = zk::test::points(c.tasksPoints);
        const std::string file = test::writeDataFile(dir.path(), r0, {});
        EXPECT_EQ(test::loadBytes(test::dataFileBytes(r0, {}))->dayMaxima[1].tasksMax, c.kept);

        const CheckRun r = check(file);
        const auto about = [](const std::string& line) { return line.rfind("record 0, day 1, tasksPoints:", 0) == 0; };
        std::vector<std::string> findings;
        for (const std::string& line : r.lines) {
            if (about(line)) findings.push_back(line);
        }
        EXPECT_EQ(findings, c.finding.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.finding});
        // The sum the basic data screen checks is made of the kept value.
        const std::string sum = "record 0, day 1, maxima: time 66 + capture 0 + tasks " + std::to_string(c.kept) +
                                " + test 0 = " + std::to_string(66 + c.kept) + ", not 100";
        EXPECT_EQ(listed(r, {sum}), c.kept != 34) << allLines(r);
    }
}

TEST_F(DatafileCheck, ListsLengthBytesAboveTheCapacity) {
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(),
                                     {withTimes(test::namedTeam("Alma")), test::namedTeam("B")});
    bytes[145] = 40;                                 // record 0 terrain, capacity 30
    bytes[2 * RecordSize] = 25;                      // team 2 name, capacity 20
    bytes[2 * RecordSize + 21 + 31 * 2] = 31;        // team 2 persons[3]
    bytes[RecordSize + 176 + 50 * 3 + 9 * 3] = 9;    // team 1 day 4 runTime, capacity 8
    const std::string file = test::writeDataFileBytes(dir.path(), bytes);

    CheckRun r = check(file);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(listed(r, {"record 0", "terrain", "40", "30"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 2", "teamName", "25", "20"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 2", "persons[3]", "31", "30"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\"", "day 4", "runTime", "9", "8"})) << allLines(r);
    EXPECT_EQ(r.lines.size(), 4u) << allLines(r);
}

TEST_F(DatafileCheck, ListsTheFileShape) {
    std::vector<TeamRecord> teams;
    for (int i = 1; i <= 32; ++i) teams.push_back(withTimes(test::namedTeam("Alma " + std::to_string(i))));
    teams[31].days[1].tasksResult = 9999;  // ignored by the viewer: not listed
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(), teams);
    CheckRun many = check(test::writeDataFileBytes(dir.path(), bytes));
    EXPECT_EQ(many.exitCode, 1);
    EXPECT_TRUE(listed(many, {"32 team records", "first 30", "ignores 2"})) << allLines(many);
    EXPECT_EQ(many.lines.size(), 1u) << allLines(many);

    auto shortFile = test::dataFileBytes(test::plainCompetitionRecord(), {withTimes(test::namedTeam("Alma"))});
    shortFile.resize(shortFile.size() - 11);
    CheckRun cut = check(test::writeDataFileBytes(dir.path(), shortFile));
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(listed(cut, {"not a whole number of 511-byte records", "Runtime error 100"})) << allLines(cut);
    EXPECT_EQ(cut.lines.size(), 1u) << allLines(cut);

    CheckRun empty = check(test::writeDataFileBytes(dir.path(), {}));
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(listed(empty, {"no whole record 0", "Runtime error 100"})) << allLines(empty);
}

// Days 1 and 3 ask for Vétel 1 and no team with it has a time, so the best
// stays 172800. One-minute times give 66 / 60 * 172800 * q: Alfa with Vétel
// 255 on day 1 (q 65025) 12359952000, wider than every points field; Béta
// with Vétel 5 (q 25) 4752000, which fits; Gamma with Vétel 6 on day 3
// (q 36) 6842880, which fits, but weighs 10264320 on the overall sheet.
TEST_F(DatafileCheck, ListsComputedPointsWiderThanTheirFields) {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.days[1].vetel = 1;
    r0.days[3].vetel = 1;
    TeamRecord gamma = test::namedTeam("Gamma");
    gamma.days[3].runSeconds = 60;
    gamma.days[3].runTime = "00:01:00";
    gamma.days[3].vetel = 6;
    TeamRecord alfa = test::namedTeam("Alfa");
    alfa.days[1].runSeconds = 60;
    alfa.days[1].runTime = "00:01:00";
    alfa.days[1].vetel = 255;
    TeamRecord beta = withTimes(test::namedTeam("Béta"), {2, 4});  // the days without a Vétel rule
    beta.days[1].runSeconds = 60;
    beta.days[1].runTime = "00:01:00";
    beta.days[1].vetel = 5;
    CheckRun r = check(test::writeDataFile(dir.path(), r0, {beta, alfa, gamma}));

    EXPECT_EQ(r.exitCode, 1);
    const std::string sevenColumns = "does not fit the 7 columns of ";
    const std::vector<std::string> expected = {
        "team 2 \"Alfa\", day 1, timePoints: 12359952000.000 " + sevenColumns +
            "the day sheet and the team overall sheet; the viewer shows *******",
        "team 2 \"Alfa\", day 1, dayPoints: 12359952000.000 " + sevenColumns +
            "the day sheet, the day ranking and the report; the viewer shows *******",
        "team 2 \"Alfa\", day 1, vetel: 255 does not fit the 2 columns of the day ranking; the viewer shows **",
        "team 2 \"Alfa\", totalPoints: 12359952000.000 " + sevenColumns +
            "the overall ranking, the team overall sheet and the report; the viewer shows *******",
        "team 2 \"Alfa\", totalPoints / 5: 2471990400.000 " + sevenColumns +
            "the team overall sheet and the report; the viewer shows *******",
        "team 3 \"Gamma\", day 3, timePoints x 1.50: 10264320.000 " + sevenColumns +
            "the team overall sheet; the viewer shows *******",
        "team 3 \"Gamma\", totalPoints: 10264320.000 " + sevenColumns +
            "the overall ranking, the team overall sheet and the report; the viewer shows *******",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);
}

// Each field at its width: 9999999 fits 7 columns and 10000000 does not; a
// sign counts (-999999 fits, -1999998 does not); a maximum of 1000 does not
// fit the day sheet's three digits, nor 66667 x 1.5 = 100000.5 the overall
// sheet's five; a stored running time of nine digits (its start time
// refused, so it stands) and the day's best taken from it do not fit 8.
TEST_F(DatafileCheck, ListsEachFieldWhereItsWidthIsPassed) {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.scores[2].timePoints = zk::test::points(1000.0L);
    r0.scores[3].timePoints = zk::test::points(66667.0L);
    TeamRecord alma = test::namedTeam("Alma");
    alma.days[1].startTime = "99:99:99";
    alma.days[1].runSeconds = 123456789;
    for (int d = 2; d <= 4; ++d) alma.days[d].tasksResult = 1;  // days 2 to 4 run, without times
    std::vector<TeamRecord> teams = {alma};
    for (const auto& [name, frameGame] : {std::pair{"Béka", 10000000.0L}, std::pair{"Cica", -2000000.0L},
                                          std::pair{"Dongó", 9999999.0L}, std::pair{"Egér", -1999998.0L}}) {
        teams.push_back(test::namedTeam(name));
        teams.back().frameGamePoints = zk::test::points(frameGame);
    }
    CheckRun r = check(test::writeDataFile(dir.path(), r0, teams));

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(listed(r, {"record 0, day 2, timePoints (maximum): 1000 does not fit the 3 columns", "***"}))
        << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0, day 3, timePoints (maximum): 66667 does not fit the 3 columns"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"record 0, day 3, timePoints (maximum) x 1.50: 100000.500 does not fit the 5 columns",
                           "the team overall sheet; the viewer shows *****"}))
        << allLines(r);
    EXPECT_TRUE(listed(r, {"day 1, bestSeconds, best: 123456789 does not fit the 8 columns of the day sheet"}))
        << allLines(r);
    EXPECT_TRUE(listed(r, {"day 1, bestSeconds, as a time: 34293:33:09 does not fit the 8 columns"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\", day 1, runSeconds: 123456789", "8 columns", "********"}))
        << allLines(r);
    EXPECT_TRUE(listed(r, {"team 2 \"Béka\", frameGamePoints: 10000000.000", "7 columns"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 3 \"Cica\", frameGamePoints: -2000000.000", "7 columns"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 3 \"Cica\", totalPoints: -1000000.000", "7 columns"})) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 5 \"Egér\", frameGamePoints: -1999998.000", "7 columns"})) << allLines(r);
    EXPECT_FALSE(listed(r, {"Dongó", "columns"})) << allLines(r);
    // With the two maxima that do not add up to 100, the refused time, the
    // four stored frame game points that a day-4 sheet replaces (their
    // results are 0), and days 2 to 4, run, with a running time maximum
    // and no team with a time.
    for (const char* name : {"Béka", "Cica", "Dongó", "Egér"}) {
        EXPECT_TRUE(listed(r, {name, "frameGamePoints", "stored, 0.0 on its day-4 sheet"})) << name << allLines(r);
    }
    for (const char* day : {"day 2", "day 3", "day 4"}) {
        EXPECT_TRUE(listed(r, {"record 0, ", day, ": the running time has the maximum", "every team's runSeconds is 0"}))
            << day << allLines(r);
    }
    // And the stored seconds against the stored running time 00:00:00.
    EXPECT_TRUE(listed(r, {"team 1 \"Alma\", day 1: runSeconds 123456789 is not runTime \"00:00:00\" (0 s)"}))
        << allLines(r);
    EXPECT_EQ(r.lines.size(), 21u) << allLines(r);
}

// Teams stored with frame game points that their day-4 sheet will replace:
// the best result is 40 and the maximum 100, so the sheet computes 100 × 30 /
// 40 = 75 for Béka and 12.5 for Eper. Their days are alike, so the frame
// game alone orders them: Béka goes from 5th (stored 0) to 2nd (75 / 2
// above Cica's 25). Eper's total shows 0.25 more but it stays 4th. Dió's
// stored 25.0004 shows as the computed 25.000 and moves no one: not listed.
TEST_F(DatafileCheck, ListsStoredFrameGamePointsThatTheDay4SheetReplaces) {
    struct Stored {
        const char* name;
        std::uint16_t result;
        long double points;
    };
    const Stored stored[] = {
        {"Dió", 10, 25.0004L}, {"Béka", 30, 0.0L}, {"Alma", 40, 100.0L}, {"Eper", 5, 12.0L}, {"Cica", 20, 50.0L},
    };
    std::vector<TeamRecord> teams;
    for (const Stored& s : stored) {
        TeamRecord t = withTimes(test::namedTeam(s.name));
        t.frameGameResult = s.result;
        t.frameGamePoints = zk::test::points(s.points);
        teams.push_back(t);
    }
    CheckRun r = check(test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams));
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.lines.size(), 2u) << allLines(r);
    EXPECT_TRUE(listed(r, {"team 2 \"Béka\", day 4, frameGamePoints: 0.0 stored, 75.0 on its day-4 sheet",
                           "frame game 30, best 40", "ranking uses the stored points until that sheet is viewed",
                           "and its place from 5 to 2"}))
        << allLines(r);
    EXPECT_TRUE(listed(r, {"team 4 \"Eper\", day 4, frameGamePoints: 12.0 stored, 12.5 on its day-4 sheet",
                           "frame game 5, best 40", "ranking uses the stored points until that sheet is viewed"}))
        << allLines(r);
    EXPECT_EQ(r.lines[1].find("place from"), std::string::npos) << allLines(r);

    // Stored as the sheet computes them: nothing to say.
    for (std::size_t i = 0; i < teams.size(); ++i) {
        teams[i].frameGamePoints = zk::test::points(100.0L * stored[i].result / 40.0L);
    }
    CheckRun clean = check(test::writeDataFile(dir.path(), test::plainCompetitionRecord(), teams));
    EXPECT_EQ(clean.exitCode, 0) << allLines(clean);
}

// What a judge must know although the viewer takes it: names a reader
// cannot tell apart or that are empty, a time maximum nobody can score, a
// stored runSeconds that is not the running time shown, a finish entered
// before the start. Each case lists every line check gives.
struct WarningCase {
    const char* name;
    CompetitionRecord record0;
    std::vector<TeamRecord> teams;
    std::vector<std::string> lines;
};

TeamRecord timedTeam(std::string_view name) { return withTimes(test::namedTeam(name)); }

TeamRecord withDay(TeamRecord team, int day, const char* start, const char* finish, const char* wait = "00:00:00") {
    team.days[day].startTime = start;
    team.days[day].finishTime = finish;
    team.days[day].waitTime = wait;
    return team;
}

// A tasks result on the day: the day has been run, whatever the times.
TeamRecord withTasks(TeamRecord team, int day) {
    team.days[day].tasksResult = 7;
    return team;
}

TeamRecord withRun(TeamRecord team, int day, const char* runTime, std::int32_t runSeconds) {
    team.days[day].runTime = runTime;
    team.days[day].runSeconds = runSeconds;
    return team;
}

CompetitionRecord onlyTimeScoredOnDay2() {
    CompetitionRecord r0 = test::plainCompetitionRecord();
    r0.scores[2].timePoints = zk::test::points(100.0L);
    r0.scores[2].tasksPoints = zk::test::points(0.0L);
    return r0;
}

std::vector<WarningCase> warningCases() {
    const CompetitionRecord plain = test::plainCompetitionRecord();
    const std::string twoTeams = "; the menus and the rankings show two teams ";
    const std::string alike = " only in case or accents; the menus and the rankings show both, easily taken for one team";
    return {
        {"equal names", plain, {timedTeam("Zebra"), timedTeam("Zebra")},
         {"team 2 \"Zebra\": the same name as team 1 \"Zebra\"" + twoTeams + "\"Zebra\" that only their places tell apart"}},
        {"three Zebras, one with a trailing blank", plain, {timedTeam("Zebra"), timedTeam("Zebra"), timedTeam("Zebra ")},
         {"team 2 \"Zebra\": the same name as team 1 \"Zebra\"" + twoTeams + "\"Zebra\" that only their places tell apart",
          "team 3 \"Zebra \": the name of team 1 \"Zebra\" but for blanks at its start or end; the menus and the "
          "rankings show both as \"Zebra\""}},
        {"leading blanks", plain, {timedTeam("  Hiúz"), timedTeam("Hiúz")},
         {"team 2 \"Hiúz\": the name of team 1 \"  Hiúz\" but for blanks at its start or end; the menus and the "
          "rankings show both as \"Hiúz\""}},
        {"case", plain, {timedTeam("Öböl"), timedTeam("ÖBÖL")},
         {"team 2 \"ÖBÖL\": differs from team 1 \"Öböl\"" + alike}},
        {"accents", plain, {timedTeam("Sólyom"), timedTeam("Solyom")},
         {"team 2 \"Solyom\": differs from team 1 \"Sólyom\"" + alike}},
        {"accents, case and blanks", plain, {timedTeam("Űrhajó"), timedTeam(" urhajo ")},
         {"team 2 \" urhajo \": differs from team 1 \"Űrhajó\"" + alike}},
        {"names alike in part only", plain, {timedTeam("Farkas"), timedTeam("Farkasok"), timedTeam("Alma"),
                                             timedTeam("Álmos"), timedTeam("Őz"), timedTeam("Öz2")},
         {}},
        {"an empty name and one of blanks", plain, {timedTeam(""), timedTeam("   "), timedTeam("")},
         {"team 1 \"\": empty team name; the menus and the rankings show a blank name for it",
          "team 2 \"   \": team name of blanks only; the menus and the rankings show a blank name for it",
          "team 3 \"\": empty team name; the menus and the rankings show a blank name for it"}},
        {"no team with a time on day 2", plain,
         {withTasks(withTimes(test::namedTeam("Alma"), {1, 3, 4}), 2), withTimes(test::namedTeam("Béka"), {1, 3, 4})},
         {"record 0, day 2: the running time has the maximum 66 but every team's runSeconds is 0; the viewer gives "
          "every team 0 time points on day 2"}},
        {"no team with a time on a day scored by its time alone", onlyTimeScoredOnDay2(),
         {withTimes(test::namedTeam("Alma"), {1, 3, 4}), withTasks(withTimes(test::namedTeam("Béka"), {1, 3, 4}), 2)},
         {"record 0, day 2: the running time has the maximum 100 but every team's runSeconds is 0; the viewer gives "
          "every team 0 time points on day 2, 0 day points, and every team shares place 1"}},
        // Nothing entered on day 2 by any team: the day has not been run.
        {"a day not yet run", plain,
         {withTimes(test::namedTeam("Alma"), {1, 3, 4}), withTimes(test::namedTeam("Béka"), {1, 3, 4})}, {}},
        {"a fresh competition: teams and nothing entered", plain,
         {test::namedTeam("Alma"), test::namedTeam("Béka"), test::namedTeam("Cica")}, {}},
        // Anything entered makes the day one that has been run, a Vétel
        // value as well; the frame game, recorded with day 4, does not.
        {"a day run with a Vétel value only", plain,
         {[] {
              TeamRecord t = withTimes(test::namedTeam("Alma"), {1, 3, 4});
              t.days[2].vetel = 2;
              return t;
          }()},
         {"record 0, day 2: the running time has the maximum 66 but every team's runSeconds is 0; the viewer gives "
          "every team 0 time points on day 2"}},
        {"day 4 not run, with a frame game result", plain,
         {[] {
              TeamRecord t = withTimes(test::namedTeam("Alma"), {1, 2, 3});
              t.frameGameResult = 10;
              t.frameGamePoints = zk::test::points(100.0L);
              return t;
          }()},
         {}},
        {"a day run with a partial distance only", plain,
         {[] {
              TeamRecord t = withTimes(test::namedTeam("Alma"), {1, 2, 3});
              t.days[4].completed = 0;
              return t;
          }()},
         {"record 0, day 4: the running time has the maximum 66 but every team's runSeconds is 0; the viewer gives "
          "every team 0 time points on day 4"}},
        {"one team with a time is enough", plain,
         {withTimes(test::namedTeam("Alma"), {1, 3, 4}), timedTeam("Béka")}, {}},
        {"runSeconds against runTime", plain,
         {withRun(timedTeam("Zebra"), 1, "03:21:35", 99999), withRun(timedTeam("Yeti"), 3, "01:00:00", 0),
          withRun(timedTeam("Xénia"), 2, "03:21:35", 12095)},
         {"team 1 \"Zebra\", day 1: runSeconds 99999 is not runTime \"03:21:35\" (12095 s); the rankings score "
          "99999 s (27:46:39) while the screens show the running time 03:21:35",
          "team 2 \"Yeti\", day 3: runSeconds 0 is not runTime \"01:00:00\" (3600 s); the rankings score no time "
          "while the screens show the running time 01:00:00"}},
        {"a finish before the start", plain,
         {withDay(timedTeam("Alma"), 2, "08:00:00", "07:10:00"), withDay(timedTeam("Béka"), 4, "21:00:00", "09:00:01"),
          withDay(timedTeam("Cica"), 1, "21:00:00", "09:00:00", "00:30:00")},
         {"team 1 \"Alma\", day 2: finishTime \"07:10:00\" is before startTime \"08:00:00\"; the viewer takes the "
          "finish for the next day's, a running time of 23:10:00",
          "team 2 \"Béka\", day 4: finishTime \"09:00:01\" is before startTime \"21:00:00\"; the viewer takes the "
          "finish for the next day's, a running time of 12:00:01"}},
        {"a night stage past midnight", plain,
         {withDay(timedTeam("Alma"), 3, "20:09:00", "00:02:59"), withDay(timedTeam("Béka"), 3, "21:00:00", "09:00:00"),
          withDay(timedTeam("Cica"), 3, "23:00:00", "23:00:00")},
         {}},
    };
}

TEST_F(DatafileCheck, WarnsOfWhatAJudgeMustKnow) {
    for (const WarningCase& c : warningCases()) {
        SCOPED_TRACE(c.name);
        CheckRun r = check(test::writeDataFile(dir.path(), c.record0, c.teams));
        EXPECT_EQ(r.exitCode, c.lines.empty() ? 0 : 1) << allLines(r);
        EXPECT_EQ(r.lines, c.lines) << allLines(r);
    }
}

TEST_F(DatafileCheck, AFileThatCannotBeReadGivesTwo) {
    EXPECT_EQ(check(dir.path() + "missing.dat").exitCode, 2);
    EXPECT_EQ(check(dir.path()).exitCode, 2);  // a folder without a data file
}

}  // namespace
}  // namespace zk
