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

std::string allLines(const CheckRun& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

TEST_F(DatafileCheck, TheDemoIsClean) {
    CheckRun r = check(std::string(ZK_SOURCE_DIR) + "/examples/15korvex.dat");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.lines.empty()) << allLines(r);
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
    TeamRecord beka = test::namedTeam("Béka");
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
    const std::string file = test::writeDataFile(dir.path(), r0, {test::namedTeam("Alma")});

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
    EXPECT_EQ(r.lines.size(), 8u) << allLines(r);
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
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(), {test::namedTeam("Alma"), test::namedTeam("B")});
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
    std::vector<TeamRecord> teams(32, test::namedTeam("Alma"));
    teams[31].days[1].tasksResult = 9999;  // ignored by the viewer: not listed
    auto bytes = test::dataFileBytes(test::plainCompetitionRecord(), teams);
    CheckRun many = check(test::writeDataFileBytes(dir.path(), bytes));
    EXPECT_EQ(many.exitCode, 1);
    EXPECT_TRUE(listed(many, {"32 team records", "first 30", "ignores 2"})) << allLines(many);
    EXPECT_EQ(many.lines.size(), 1u) << allLines(many);

    auto shortFile = test::dataFileBytes(test::plainCompetitionRecord(), {test::namedTeam("Alma")});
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
    gamma.days[3].vetel = 6;
    TeamRecord alfa = test::namedTeam("Alfa");
    alfa.days[1].runSeconds = 60;
    alfa.days[1].vetel = 255;
    TeamRecord beta = test::namedTeam("Béta");
    beta.days[1].runSeconds = 60;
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
    // With the two maxima that do not add up to 100, the refused time, and
    // the four stored frame game points that a day-4 sheet replaces (their
    // results are 0).
    for (const char* name : {"Béka", "Cica", "Dongó", "Egér"}) {
        EXPECT_TRUE(listed(r, {name, "frameGamePoints", "stored, 0.0 on its day-4 sheet"})) << name << allLines(r);
    }
    EXPECT_EQ(r.lines.size(), 17u) << allLines(r);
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
        TeamRecord t = test::namedTeam(s.name);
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

TEST_F(DatafileCheck, AFileThatCannotBeReadGivesTwo) {
    EXPECT_EQ(check(dir.path() + "missing.dat").exitCode, 2);
    EXPECT_EQ(check(dir.path()).exitCode, 2);  // a directory
}

}  // namespace
}  // namespace zk
