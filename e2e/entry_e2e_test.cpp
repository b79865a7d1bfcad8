// zerkam15-entry in a real terminal, driven as an organiser drives it: a
// new competition in an empty folder, three teams inserted, every team's
// results of the four days and the frame game entered and saved form by
// form; then zerkam15-report and the viewer on the saved file must give
// the results worked out by hand below.
//
// The competition keeps the new competition's basic data: every day's four
// maxima 25, no Vétel rule. Times are entered as start 08:00:00 and a
// finish; the waiting time stays 00:00:00.
//
//   day 1  running time and point capture
//          Alfa  1:00:00 (3600 s), capture 10
//          Béta  2:00:00 (7200 s), capture 20
//          Gamma 4:00:00 (14400 s), capture 5
//          best time 3600, best capture 20
//          time points 25 / t * 3600: Alfa 25, Béta 12.5, Gamma 6.25
//          capture points 25 / 20 * c: Alfa 12.5, Béta 25, Gamma 6.25
//          day points: Alfa 37.5, Béta 37.5, Gamma 12.5
//          places: Alfa and Béta share 1 (no tie-break on day 1), Gamma 3
//   day 2  running time only
//          Alfa 2:00:00, Béta 1:00:00, Gamma 4:00:00: best 3600
//          day points: Béta 25, Alfa 12.5, Gamma 6.25
//   day 3  tasks only (no times: no time points)
//          Alfa 8, Béta 4, Gamma 2: best 8, points 25 / 8 * r
//          day points: Alfa 25, Béta 12.5, Gamma 6.25
//   day 4  test only, Gamma with partial distance (Teljesítés -)
//          Alfa 0, Béta 10, Gamma 5: best 10, points 25 / 10 * r,
//          Gamma's halved: Béta 25, Gamma 12.5 * 0.5 = 6.25, Alfa 0
//          frame game 50, 100, 25: best 100, points 100 * r / 100:
//          Alfa 50, Béta 100, Gamma 25
//   totals d1 + d2 + 1.5 * d3 + d4 + 0.5 * frame game:
//          Alfa  37.5 + 12.5 + 37.5   + 0    + 25   = 112.5
//          Béta  37.5 + 25   + 18.75  + 25   + 50   = 156.25
//          Gamma 12.5 + 6.25 + 9.375  + 6.25 + 12.5 = 46.875
//          overall: Béta 1, Alfa 2, Gamma 3
//
// Every wait is for the text that the next key needs on the screen.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "screen_checks.h"
#include "support/data_files.h"
#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;

// Polls the pane until the condition holds of its text.
bool waitUntil(TmuxSession& s, const std::function<bool(const std::string&)>& condition,
               Millis timeout = Millis(10000)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition(s.screenText())) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(Millis(20));
    }
}

bool waitGone(TmuxSession& s, const std::string& text) {
    return waitUntil(s, [&](const std::string& screen) { return screen.find(text) == std::string::npos; });
}

// The menu's row of a text: the pane's line holding it in the menus'
// columns.
bool menuShows(const std::string& screen, const std::string& label) {
    return screen.find("║ ║" + label) != std::string::npos;
}

struct DayResult {
    const char* finish;  // empty: no time entered
    int capture, tasks, test, frameGame;
    bool partial;
};

// Team menu rows in name order: Alfa 1, Béta 2, Gamma 3.
const char* const kTeams[] = {"Alfa", "Béta", "Gamma"};

// results[day - 1][team - 1]
const DayResult kResults[4][3] = {
    {{"09:00:00", 10, 0, 0, 0, false}, {"10:00:00", 20, 0, 0, 0, false}, {"12:00:00", 5, 0, 0, 0, false}},
    {{"10:00:00", 0, 0, 0, 0, false}, {"09:00:00", 0, 0, 0, 0, false}, {"12:00:00", 0, 0, 0, 0, false}},
    {{"", 0, 8, 0, 0, false}, {"", 0, 4, 0, 0, false}, {"", 0, 2, 0, 0, false}},
    {{"", 0, 0, 0, 50, false}, {"", 0, 0, 10, 100, false}, {"", 0, 0, 5, 25, true}},
};

class EntryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    }

    // Chooses row n (1 from the top) of the menu in front.
    static void chooseRow(TmuxSession& s, int n) {
        s.sendKeys("Home");
        for (int i = 1; i < n; ++i) s.sendKeys("Down");
        s.sendKeys("Enter");
    }

    void insertTeam(TmuxSession& s, const std::string& name) {
        s.sendKeys("IC");
        ASSERT_TRUE(s.waitFor("Új csapat")) << s.screenText();
        s.sendLiteral(name);
        s.sendKeys("Enter");
        s.sendLiteral("Kapitány " + name);
        s.sendKeys("F2");
        ASSERT_TRUE(waitGone(s, "Új csapat")) << s.screenText();
        ASSERT_TRUE(waitUntil(s, [&](const std::string& screen) { return menuShows(screen, name); }))
            << s.screenText();
        ASSERT_TRUE(s.waitStable());
    }

    // The team's day form: the keys of its fields, then F2.
    void enterDay(TmuxSession& s, int day, int team) {
        const DayResult& r = kResults[day - 1][team - 1];
        const std::string title = std::string(kTeams[team - 1]) + " (" + std::to_string(day) + ". nap)";
        chooseRow(s, team);
        ASSERT_TRUE(s.waitFor(title)) << s.screenText();
        ASSERT_TRUE(s.waitFor("F2: mentés")) << s.screenText();
        // Fields: 0 Rajtidő, 1 Célidő, 2 Várakozás, 3 Vétel, 4 Teljesítés,
        // 5 Disco, 6 Pontfogás, 7 Feladatok, 8 Teszt, 9 Keretjáték (day 4).
        int at = 0;
        auto moveTo = [&](int field) {
            for (; at < field; ++at) s.sendKeys("Tab");
        };
        if (*r.finish) {
            s.sendLiteral("08:00:00");
            s.sendKeys("Enter");
            s.sendLiteral(r.finish);
            s.sendKeys("Enter");
            at = 2;
        }
        if (r.partial) {
            moveTo(4);
            s.sendLiteral("-");
        }
        auto count = [&](int field, int value) {
            if (value == 0) return;
            moveTo(field);
            s.sendLiteral(std::to_string(value));
        };
        count(6, r.capture);
        count(7, r.tasks);
        count(8, r.test);
        count(9, r.frameGame);
        s.sendKeys("F2");
        ASSERT_TRUE(waitGone(s, title)) << s.screenText();
        ASSERT_TRUE(s.waitFor("2002.07.29.")) << s.screenText();
        // The team menu is drawn again after every form: the next key goes
        // to it once it stands. An Escape among the animation's keys would
        // run into the next key's sequence.
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
    }

    TempDir dir_;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST_F(EntryEndToEnd, ANewCompetitionEnteredFormByFormGivesTheResultsWorkedOutByHand) {
    {
        TmuxSession s(commandLine(builtProgram("zerkam15-entry"), {dir_.path()}));
        passTitleBox(s);
        ASSERT_TRUE(s.waitFor("Nincs adatállomány. Létrehozzam? (i/n)")) << s.screenText();
        ASSERT_TRUE(s.waitFor("Zerkam 15 adatbevitel")) << s.screenText();
        s.sendKeys("i");
        ASSERT_TRUE(s.waitFor("Versenynap")) << s.screenText();

        // The teams row, then the three teams.
        chooseRow(s, 6);
        ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
        for (const char* name : {"Gamma", "Alfa", "Béta"}) insertTeam(s, name);
        s.sendKeys("Escape");
        ASSERT_TRUE(waitGone(s, "Csapat ═")) << s.screenText();

        for (int day = 1; day <= 4; ++day) {
            chooseRow(s, day);
            ASSERT_TRUE(s.waitFor("Csapat ═")) << s.screenText();
            for (int team = 1; team <= 3; ++team) enterDay(s, day, team);
            s.sendKeys("Escape");
            ASSERT_TRUE(waitGone(s, "Csapat ═")) << s.screenText();
        }
        s.sendKeys("Escape");
        ASSERT_TRUE(waitGone(s, "Versenynap")) << s.screenText();
        ASSERT_TRUE(s.waitFor("Zerkam 15")) << s.screenText();
        ASSERT_TRUE(s.waitStable());
        s.sendKeys("Enter");
        const auto status = s.waitExit(Millis(10000));
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0);
    }
    const std::string dataFile = dir_.path() + "15korvex.dat";
    ASSERT_TRUE(std::filesystem::exists(dataFile));
    EXPECT_EQ(std::filesystem::file_size(dataFile), 4u * 511u);

    // The stored derived values are the viewer's: the check finds nothing
    // stale, only what this competition is, by design: no running times on
    // days 3 and 4, where the running time has its maximum of 25.
    const ProgramRun check = runProgramCapturing(builtProgram("zerkam15-datafile"), {"check", dataFile});
    EXPECT_EQ(check.out,
              "record 0, day 3: the running time has the maximum 25 but every team's runSeconds is 0; the viewer "
              "gives every team 0 time points on day 3\n"
              "record 0, day 4: the running time has the maximum 25 but every team's runSeconds is 0; the viewer "
              "gives every team 0 time points on day 4\n")
        << check.err;

    const ProgramRun report = runProgramCapturing(builtProgram("zerkam15-report"), {"--format", "csv", dir_.path()});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    const std::vector<std::string> expected = {
        "Hely,Csapat,Pont",
        "1,Béta,156.250",
        "2,Alfa,112.500",
        "3,Gamma,46.875",
        "",
        "Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte",
        "1,1,Alfa,37.500,0,+,0",
        "1,1,Béta,37.500,0,+,0",
        "1,3,Gamma,12.500,0,+,0",
        "",
        "Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte",
        "2,1,Béta,25.000,0,+,0",
        "2,2,Alfa,12.500,0,+,0",
        "2,3,Gamma,6.250,0,+,0",
        "",
        "Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte",
        "3,1,Alfa,25.000,0,+,0",
        "3,2,Béta,12.500,0,+,0",
        "3,3,Gamma,6.250,0,+,0",
        "",
        "Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte",
        "4,1,Béta,25.000,0,+,0",
        "4,2,Gamma,6.250,0,-,1",
        "4,3,Alfa,0.000,0,+,0",
    };
    EXPECT_EQ(linesOf(report.out), expected) << report.out;

    // The viewer's overall ranking shows the same totals.
    TmuxSession viewer(viewerCommand(dir_.path()));
    passTitleBox(viewer);
    ASSERT_TRUE(viewer.waitFor("Versenynap")) << viewer.screenText();
    chooseRow(viewer, 7);
    ASSERT_TRUE(viewer.waitFor("Csapat ═")) << viewer.screenText();
    chooseRow(viewer, 4);
    ASSERT_TRUE(viewer.waitFor("Főösszesítő")) << viewer.screenText();
    ASSERT_TRUE(viewer.waitFor("46.875")) << viewer.screenText();
    const std::string screen = viewer.screenText();
    const auto at = [&](const std::string& text) { return screen.find(text); };
    for (const char* text : {"156.250", "112.500", "46.875"}) EXPECT_NE(at(text), std::string::npos) << text;
    EXPECT_LT(at("Béta"), at("Alfa:"));
    EXPECT_LT(at("Alfa:"), at("Gamma:"));
}

}  // namespace
}  // namespace zk::test
