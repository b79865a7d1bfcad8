#pragma once
// A whole competition recorded with zerkam15-entry, as an organiser records
// it: a new competition in an empty folder, three teams inserted, every
// team's results of the four days and the frame game entered and saved
// form by form; then the checks of the saved file by zerkam15-datafile and
// zerkam15-report against the results worked out by hand below. The same
// keys drive the Linux program in tmux and the Windows one under wine: the
// caller gives how a key by its tmux name reaches the program, and how long
// a screen may take.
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

#include "support/program_run.h"
#include "support/tmux_session.h"

namespace zk::test::entry_script {

using Millis = TmuxSession::Millis;
// A key by its tmux name, as the program in the pane reads it.
using SendKey = std::function<void(const std::string& keyName)>;

struct DayResult {
    const char* finish;  // empty: no time entered
    int capture, tasks, test, frameGame;
    bool partial;
};

// Team menu rows in name order: Alfa 1, Béta 2, Gamma 3.
inline const char* const kTeams[] = {"Alfa", "Béta", "Gamma"};

// kResults[day - 1][team - 1]
inline const DayResult kResults[4][3] = {
    {{"09:00:00", 10, 0, 0, 0, false}, {"10:00:00", 20, 0, 0, 0, false}, {"12:00:00", 5, 0, 0, 0, false}},
    {{"10:00:00", 0, 0, 0, 0, false}, {"09:00:00", 0, 0, 0, 0, false}, {"12:00:00", 0, 0, 0, 0, false}},
    {{"", 0, 8, 0, 0, false}, {"", 0, 4, 0, 0, false}, {"", 0, 2, 0, 0, false}},
    {{"", 0, 0, 0, 50, false}, {"", 0, 0, 10, 100, false}, {"", 0, 0, 5, 25, true}},
};

// The menu's row of a text: the pane's line holding it in the menus'
// columns.
inline bool menuShows(const std::string& screen, const std::string& label) {
    return screen.find("║ ║" + label) != std::string::npos;
}

// Drives one program in one pane through the whole competition.
class Recorder {
public:
    Recorder(TmuxSession& s, SendKey key, Millis timeout) : s_(s), key_(std::move(key)), timeout_(timeout) {}

    // From the title box to the program's end, every result saved.
    void recordCompetition() {
        ASSERT_TRUE(shows("2002.07.29.")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
        key_("Enter");
        ASSERT_TRUE(shows("Nincs adatállomány. Létrehozzam? (i/n)")) << s_.screenText();
        ASSERT_TRUE(shows("Zerkam 15 adatbevitel")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
        s_.sendLiteral("i");
        ASSERT_TRUE(shows("Versenynap")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));

        // The teams row, then the three teams.
        chooseRow(6);
        ASSERT_TRUE(shows("Csapat ═")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
        for (const char* name : {"Gamma", "Alfa", "Béta"}) ASSERT_NO_FATAL_FAILURE(insertTeam(name));
        key_("Escape");
        ASSERT_TRUE(gone("Csapat ═")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));

        for (int day = 1; day <= 4; ++day) {
            chooseRow(day);
            ASSERT_TRUE(shows("Csapat ═")) << s_.screenText();
            ASSERT_TRUE(s_.waitStable(timeout_));
            for (int team = 1; team <= 3; ++team) ASSERT_NO_FATAL_FAILURE(enterDay(day, team));
            key_("Escape");
            ASSERT_TRUE(gone("Csapat ═")) << s_.screenText();
            ASSERT_TRUE(s_.waitStable(timeout_));
        }
        key_("Escape");
        ASSERT_TRUE(gone("Versenynap")) << s_.screenText();
        ASSERT_TRUE(shows("Zerkam 15")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
        key_("Enter");
        const auto status = s_.waitExit(timeout_);
        ASSERT_TRUE(status.has_value()) << s_.screenText();
        EXPECT_EQ(*status, 0);
    }

private:
    bool shows(const std::string& text) { return s_.waitFor(text, timeout_); }
    bool until(const std::function<bool(const std::string&)>& condition) {
        const auto end = std::chrono::steady_clock::now() + timeout_;
        for (;;) {
            if (condition(s_.screenText())) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(Millis(20));
        }
    }
    bool gone(const std::string& text) {
        return until([&](const std::string& screen) { return screen.find(text) == std::string::npos; });
    }

    // Chooses row n (1 from the top) of the menu in front.
    void chooseRow(int n) {
        key_("Home");
        for (int i = 1; i < n; ++i) key_("Down");
        key_("Enter");
    }

    void insertTeam(const std::string& name) {
        key_("IC");
        ASSERT_TRUE(shows("Új csapat")) << s_.screenText();
        s_.sendLiteral(name);
        key_("Enter");
        s_.sendLiteral("Kapitány " + name);
        key_("F2");
        ASSERT_TRUE(gone("Új csapat")) << s_.screenText();
        ASSERT_TRUE(until([&](const std::string& screen) { return menuShows(screen, name); })) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
    }

    // The team's day form: the keys of its fields, then F2.
    void enterDay(int day, int team) {
        const DayResult& r = kResults[day - 1][team - 1];
        const std::string title = std::string(kTeams[team - 1]) + " (" + std::to_string(day) + ". nap)";
        chooseRow(team);
        ASSERT_TRUE(shows(title)) << s_.screenText();
        ASSERT_TRUE(shows("F2: mentés")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
        // Fields: 0 Rajtidő, 1 Célidő, 2 Várakozás, 3 Vétel, 4 Teljesítés,
        // 5 Disco, 6 Pontfogás, 7 Feladatok, 8 Teszt, 9 Keretjáték (day 4).
        int at = 0;
        auto moveTo = [&](int field) {
            for (; at < field; ++at) key_("Tab");
        };
        if (*r.finish) {
            s_.sendLiteral("08:00:00");
            key_("Enter");
            s_.sendLiteral(r.finish);
            key_("Enter");
            at = 2;
        }
        if (r.partial) {
            moveTo(4);
            s_.sendLiteral("-");
        }
        auto count = [&](int field, int value) {
            if (value == 0) return;
            moveTo(field);
            s_.sendLiteral(std::to_string(value));
        };
        count(6, r.capture);
        count(7, r.tasks);
        count(8, r.test);
        count(9, r.frameGame);
        key_("F2");
        ASSERT_TRUE(gone(title)) << s_.screenText();
        // Row 25 says what the save wrote.
        ASSERT_TRUE(shows(" - " + std::string(kTeams[team - 1]) + ", " + std::to_string(day) + ". nap"))
            << s_.screenText();
        EXPECT_EQ(s_.text(2, 25, 7), "Mentve ");
        // The team menu is drawn again after every form: the next key goes
        // to it once it stands. An Escape among the animation's keys would
        // run into the next key's sequence.
        ASSERT_TRUE(shows("Csapat ═")) << s_.screenText();
        ASSERT_TRUE(s_.waitStable(timeout_));
    }

    TmuxSession& s_;
    SendKey key_;
    Millis timeout_;
};

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The saved file of the competition above, as the Linux zerkam15-datafile
// and zerkam15-report read it. `dir` with its trailing separator.
inline void expectTheResultsWorkedOutByHand(const std::string& dir) {
    const std::string dataFile = dir + "15korvex.dat";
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

    const ProgramRun report = runProgramCapturing(builtProgram("zerkam15-report"), {"--format", "csv", dir});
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
}

}  // namespace zk::test::entry_script
