// zerkam15-datafile check --strict: every derived field against what the
// data entry stores, each stale one named with both values; without
// --strict the points, totals and places (which the viewer computes anew
// at load) only counted.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/records.h"
#include "support/data_files.h"
#include "support/language_environment.h"
#include "support/program_run.h"
#include "support/real6_values.h"

namespace zk {
namespace {

struct CheckOutput {
    int exitCode = -1;
    std::vector<std::string> lines;
};

std::string allLines(const CheckOutput& r) {
    std::string s;
    for (const auto& l : r.lines) s += l + "\n";
    return s;
}

CheckOutput checkFile(const std::vector<std::string>& args) {
    const test::ProgramRun run = test::runProgramCapturing(test::builtProgram("zerkam15-datafile"), args);
    CheckOutput r;
    r.exitCode = run.exitCode;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) r.lines.push_back(line);
    return r;
}

// Record 0: every day's maxima 66 (time) and 34 (tasks), no Vétel rule.
// Day 1 only has been run: Alma 08:00:00 to 09:00:00 (3600 s) with 10
// tasks, Béka 08:00:00 to 09:30:00 (5400 s) with 5; the frame game Alma 40,
// Béka 20. Worked out by hand:
//   day 1 bests 3600 s and 10 tasks;
//   Alma time 66 / 3600 × 3600 = 66, tasks 34 / 10 × 10 = 34, day 100, place 1;
//   Béka time 66 / 5400 × 3600 = 44, tasks 34 / 10 × 5 = 17, day 61, place 2;
//   days 2 to 4: no points; not run, so their places may stay 0;
//   frame game best 40: Alma 100 × 40 / 40 = 100, Béka 100 × 20 / 40 = 50;
//   totals Alma 100 + 0.5 × 100 = 150, Béka 61 + 0.5 × 50 = 86;
//   overall places Alma 1, Béka 2.
struct Stored {
    TeamRecord alma, beka;
};

Stored asTheEntryStoresIt() {
    Stored s{test::namedTeam("Alma"), test::namedTeam("Béka")};
    const auto day1 = [](TeamRecord& t, const char* finish, const char* run, std::int32_t seconds,
                         std::uint16_t tasks, long double time, long double taskPoints, std::uint8_t place) {
        DayEntry& e = t.days[1];
        e.startTime = "08:00:00";
        e.finishTime = finish;
        e.runTime = run;
        e.runSeconds = seconds;
        e.tasksResult = tasks;
        e.dayPlace = place;
        t.scores[1].timePoints = test::points(time);
        t.scores[1].tasksPoints = test::points(taskPoints);
        t.scores[1].dayPoints = test::points(time + taskPoints);
    };
    day1(s.alma, "09:00:00", "01:00:00", 3600, 10, 66.0L, 34.0L, 1);
    day1(s.beka, "09:30:00", "01:30:00", 5400, 5, 44.0L, 17.0L, 2);
    s.alma.frameGameResult = 40;
    s.alma.frameGamePoints = test::points(100.0L);
    s.alma.totalPoints = test::points(150.0L);
    s.alma.overallPlace = 1;
    s.beka.frameGameResult = 20;
    s.beka.frameGamePoints = test::points(50.0L);
    s.beka.totalPoints = test::points(86.0L);
    s.beka.overallPlace = 2;
    return s;
}

class DatafileStrictCheck : public ::testing::Test {
protected:
    test::TempDir dir;

    std::string write(const Stored& s) {
        return test::writeDataFile(dir.path(), test::plainCompetitionRecord(), {s.alma, s.beka});
    }
};

TEST_F(DatafileStrictCheck, TheValuesWorkedOutByHandCheckClean) {
    const std::string file = write(asTheEntryStoresIt());
    for (const char* strict : {"", "--strict"}) {
        SCOPED_TRACE(strict);
        std::vector<std::string> args = {"check"};
        if (*strict) args.push_back(strict);
        args.push_back(file);
        const CheckOutput r = checkFile(args);
        EXPECT_EQ(r.exitCode, 0) << allLines(r);
        EXPECT_EQ(r.lines, std::vector<std::string>{}) << allLines(r);
    }
    // The places of days 2 to 4 as the data entry stores them (every team
    // shares place 1 on a day nobody scores) are as good as the 0 of a day
    // not run.
    Stored s = asTheEntryStoresIt();
    for (int d = 2; d <= 4; ++d) s.alma.days[d].dayPlace = s.beka.days[d].dayPlace = 1;
    const CheckOutput placed = checkFile({"check", "--strict", write(s)});
    EXPECT_EQ(placed.exitCode, 0) << allLines(placed);
}

// One stale value of each kind: --strict names it with both values and
// ends with 1. Without it, a point, total or place (computed anew at load)
// is only counted, and the exit code stays 0; the running time and the
// frame game points, which the viewer keeps until a day sheet computes
// them, are as the check without --strict has always told them.
struct StaleCase {
    const char* name;
    std::function<void(Stored&)> change;
    std::vector<std::string> strictLines;
    int plainExitCode;       // without --strict
    int plainCounted;        // the values the line without --strict counts
};

std::vector<StaleCase> staleCases() {
    const std::string alma = "team 1 \"Alma\"", beka = "team 2 \"Béka\"";
    const std::string computes = " as the viewer computes it";
    return {
        {"running time",
         [](Stored& s) {
             s.alma.days[1].runTime = "01:10:00";
             s.alma.days[1].runSeconds = 4200;
         },
         {alma + ", day 1, running time: \"01:10:00\" stored, \"01:00:00\"" + computes,
          alma + ", day 1, running time in seconds: 4200 stored, 3600" + computes},
         0, 0},
        {"running time points", [](Stored& s) { s.beka.scores[1].timePoints = test::points(40.0L); },
         {beka + ", day 1, running time points: 40.0 stored, 44.0" + computes}, 0, 1},
        {"tasks points", [](Stored& s) { s.beka.scores[1].tasksPoints = test::points(16.0L); },
         {beka + ", day 1, tasks points: 16.0 stored, 17.0" + computes}, 0, 1},
        {"day points", [](Stored& s) { s.alma.scores[1].dayPoints = test::points(99.0L); },
         {alma + ", day 1, day points: 99.0 stored, 100.0" + computes}, 0, 1},
        {"day place", [](Stored& s) { s.beka.days[1].dayPlace = 1; },
         {beka + ", day 1, day place: 1 stored, 2" + computes}, 0, 1},
        {"a day place of a day not run that is not 0 nor 1", [](Stored& s) { s.beka.days[3].dayPlace = 2; },
         {beka + ", day 3, day place: 2 stored, 1" + computes}, 0, 1},
        {"frame game points", [](Stored& s) { s.beka.frameGamePoints = test::points(40.0L); },
         {beka + ", day 4, frame game points: 40.0 stored, 50.0" + computes}, 1, 0},
        {"total", [](Stored& s) { s.alma.totalPoints = test::points(12.0L); },
         {alma + ", total: 12.0 stored, 150.0" + computes}, 0, 1},
        {"overall place", [](Stored& s) { s.beka.overallPlace = 1; },
         {beka + ", overall place: 1 stored, 2" + computes}, 0, 1},
        // A 0 is a value not written: counted by --strict only.
        {"a total not written", [](Stored& s) { s.alma.totalPoints = test::points(0.0L); },
         {alma + ", total: 0.0 stored, 150.0" + computes}, 0, 0},
        {"two points and a place", [](Stored& s) {
             s.alma.scores[1].timePoints = test::points(65.0L);
             s.beka.scores[1].dayPoints = test::points(60.0L);
             s.alma.overallPlace = 2;
         },
         {alma + ", day 1, running time points: 65.0 stored, 66.0" + computes,
          alma + ", overall place: 2 stored, 1" + computes,
          beka + ", day 1, day points: 60.0 stored, 61.0" + computes},
         0, 3},
    };
}

std::string countLine(int count) {
    return "file: " + std::to_string(count) +
           " stored points, totals or places are not what the viewer computes; it computes them anew at load and "
           "shows its own (values stored as 0 are taken for not written and not counted; check --strict lists "
           "every one)";
}

TEST_F(DatafileStrictCheck, NamesEachStaleValueWithBothValues) {
    for (const StaleCase& c : staleCases()) {
        SCOPED_TRACE(c.name);
        Stored s = asTheEntryStoresIt();
        c.change(s);
        const std::string file = write(s);

        const CheckOutput strict = checkFile({"check", "--strict", file});
        EXPECT_EQ(strict.exitCode, 1) << allLines(strict);
        // The frame game's own finding comes first, as without --strict.
        std::vector<std::string> stale;
        for (const std::string& line : strict.lines) {
            if (line.find(" as the viewer computes it") != std::string::npos) stale.push_back(line);
        }
        EXPECT_EQ(stale, c.strictLines) << allLines(strict);

        const CheckOutput plain = checkFile({"check", file});
        EXPECT_EQ(plain.exitCode, c.plainExitCode) << allLines(plain);
        if (c.plainCounted > 0) {
            ASSERT_FALSE(plain.lines.empty());
            EXPECT_EQ(plain.lines.back(), countLine(c.plainCounted)) << allLines(plain);
            EXPECT_EQ(plain.lines.size(), 1u) << allLines(plain);
        } else {
            for (const std::string& line : plain.lines) {
                EXPECT_EQ(line.find("check --strict"), std::string::npos);
            }
        }
        if (c.plainExitCode == 0 && c.plainCounted == 0) {
            EXPECT_EQ(plain.lines, std::vector<std::string>{});
        }
    }
}

// --strict before or after FILE; twice is a wrong command line.
TEST_F(DatafileStrictCheck, TakesStrictOnEitherSideOnce) {
    Stored s = asTheEntryStoresIt();
    s.alma.totalPoints = test::points(12.0L);
    const std::string file = write(s);
    EXPECT_EQ(checkFile({"check", file, "--strict"}).exitCode, 1);
    EXPECT_EQ(checkFile({"check", "--strict", "--strict", file}).exitCode, 2);
    EXPECT_EQ(checkFile({"check", "--strict"}).exitCode, 2);
}

#ifndef _WIN32
// In Hungarian the fields are named as the screens label them.
TEST_F(DatafileStrictCheck, HungarianNamesTheFieldsAsTheScreens) {
    Stored s = asTheEntryStoresIt();
    s.alma.days[1].runTime = "01:10:00";
    s.alma.days[1].runSeconds = 4200;
    s.alma.totalPoints = test::points(12.0L);
    const std::string file = write(s);
    const test::LanguageEnvironment language("hu_HU.UTF-8");
    const CheckOutput r = checkFile({"check", "--strict", file});
    EXPECT_EQ(r.exitCode, 1);
    const std::vector<std::string> expected = {
        "1. csapat \"Alma\", 1. nap, Menetidő: a tárolt érték \"01:10:00\", a megjelenítő szerint \"01:00:00\"",
        "1. csapat \"Alma\", 1. nap, Menet (másodperc): a tárolt érték 4200, a megjelenítő szerint 3600",
        "1. csapat \"Alma\", Főösszesítő pontja: a tárolt érték 12.0, a megjelenítő szerint 150.0",
    };
    EXPECT_EQ(r.lines, expected) << allLines(r);
}
#endif

}  // namespace
}  // namespace zk
