#include "support/sample_competitions.h"

#include <array>
#include <cstdio>

#include "support/data_files.h"
#include "text/cp852.h"
#include "support/real6_values.h"

namespace zk::test {

namespace {

struct Maxima {
    int time, capture, tasks, test;
};

void setMaxima(CompetitionRecord& r, int day, Maxima m) {
    r.scores[day].timePoints = zk::test::points(m.time);
    r.scores[day].capturePoints = zk::test::points(m.capture);
    r.scores[day].tasksPoints = zk::test::points(m.tasks);
    r.scores[day].testPoints = zk::test::points(m.test);
}

std::string clock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (seconds / 3600) % 100, seconds / 60 % 60, seconds % 60);
    return text;
}

// Team i (0-based) of a competition: times, results, Vétel values and flags
// that differ from team to team and day to day.
TeamRecord variedTeam(const std::string& utf8Name, int i) {
    TeamRecord t = namedTeam(utf8Name);
    t.persons[1] = cp852::fromUtf8("Kapitány " + std::to_string(i + 1));
    t.persons[2] = cp852::fromUtf8("Kiss Ödön");
    t.persons[3] = cp852::fromUtf8("Nagy Éva Ágnes Űrhajós Tündérke");  // cut to 30
    if (i % 4 == 1) t.persons[4] = "";
    for (int d = 1; d <= Days; ++d) {
        DayEntry& e = t.days[d];
        const int start = 8 * 3600 + 120 * i + 600 * d;
        const int wait = 60 * ((i + d) % 4);
        const int run = 9000 + 97 * ((i * 7 + d * 3) % 29);
        e.startTime = clock(start);
        e.waitTime = clock(wait);
        e.finishTime = clock(start + wait + run);
        e.runTime = clock(run);
        e.runSeconds = (i + d) % 9 == 0 ? 0 : run;  // now and then no time
        e.tasksResult = static_cast<std::uint16_t>((i * 5 + d) % 23);
        e.testResult = static_cast<std::uint16_t>((i * 3 + 2 * d) % 17);
        e.captureResult = static_cast<std::uint16_t>(100 + (i * 37 + d * 11) % 400);
        e.vetel = static_cast<std::uint8_t>(1 + (i + d) % 4);
        e.completed = (i + d) % 5 == 3 ? 0 : 1;
        e.disqualified = (i * d) % 7 == 2 ? 1 : 0;
        e.dayPlace = static_cast<std::uint8_t>((i + d) % 3);  // stale places from the data-entry side
    }
    t.frameGameResult = static_cast<std::uint16_t>((i * 13) % 50);
    return t;
}

CompetitionRecord namedRecord0() {
    CompetitionRecord r = plainCompetitionRecord();
    r.persons[1] = cp852::fromUtf8("Erdei verseny");
    r.persons[2] = cp852::fromUtf8("Éjszakai tájfutás a Bükkben");  // longer than 23
    r.persons[3] = "-";
    r.persons[4] = "";
    r.persons[5] = cp852::fromUtf8("Bükk-fennsík");
    return r;
}

}  // namespace

SampleCompetition noTeams() { return {"no teams", plainCompetitionRecord(), {}, true}; }

SampleCompetition dayOneOnly() {
    CompetitionRecord record0 = plainCompetitionRecord();
    record0.persons[TerrainSlot] = cp852::fromUtf8("Mátra");
    struct Day1 {
        const char* name;
        int start, run, tasks;
        bool completed;
    };
    SampleCompetition c{"day 1 only", record0, {}, true};
    for (const Day1& d : {Day1{"Alfa", 9 * 3600, 3600, 17, true}, Day1{"Béta", 9 * 3600 + 600, 4500, 10, true},
                          Day1{"Gamma", 9 * 3600 + 1200, 7200, 17, false}}) {
        TeamRecord t = namedTeam(d.name);
        DayEntry& e = t.days[1];
        e.startTime = clock(d.start);
        e.finishTime = clock(d.start + d.run);
        e.runTime = clock(d.run);
        e.runSeconds = d.run;
        e.tasksResult = static_cast<std::uint16_t>(d.tasks);
        e.completed = d.completed ? 1 : 0;
        c.teams.push_back(t);
    }
    return c;
}

SampleCompetition oneTeam() {
    SampleCompetition c{"one team", plainCompetitionRecord(), {variedTeam("Egyedül", 0)}, true};
    return c;
}

SampleCompetition twelveTeams() {
    SampleCompetition c{"12 teams", namedRecord0(), {}, true};
    setMaxima(c.record0, 1, {66, 0, 34, 0});
    setMaxima(c.record0, 2, {40, 30, 20, 10});
    setMaxima(c.record0, 3, {0, 50, 50, 0});  // no time dimension
    setMaxima(c.record0, 4, {25, 25, 25, 25});
    c.record0.days[2].vetel = 3;
    c.record0.days[4].vetel = 2;
    const std::array<const char*, 12> names{"Őzike", "Álmos", "Bükk", "Csillag", "Ékes", "Farkas",
                                            "Farkasok", "Gyöngy", "Ökör", "Olló", "Óra", "Zebra"};
    for (std::size_t i = 0; i < names.size(); ++i) c.teams.push_back(variedTeam(names[i], static_cast<int>(i)));
    return c;
}

SampleCompetition thirtyTeams() {
    SampleCompetition c{"30 teams", namedRecord0(), {}, false};
    setMaxima(c.record0, 1, {66, 0, 34, 0});
    setMaxima(c.record0, 2, {10, 60, 20, 10});
    setMaxima(c.record0, 3, {50, 20, 10, 5});  // 85: must be corrected on the basic data screen
    setMaxima(c.record0, 4, {100, 0, 0, 0});
    c.record0.days[1].vetel = 2;
    c.record0.days[3].vetel = 255;
    const std::array<const char*, 30> names{
        "Őzike", "Álmos", "Bükk", "Csillag", "Ékes", "Farkas", "Farkasok", "Gyöngy", "Hárs", "Írisz",
        "Jégvirág", "Kökény", "Lúd", "Mókus", "Nyúl", "Ökör", "Olló", "Óra", "Pók", "Rétisas",
        "Sün", "ALFA", "alfa", "Újhold", "Ürge", "Vadász", "Xénia", "Yeti", "", "Huszonkarakteres név"};
    for (std::size_t i = 0; i < names.size(); ++i) c.teams.push_back(variedTeam(names[i], static_cast<int>(i)));

    // A name with an escape sequence, a bell, CR, LF and a backspace.
    c.teams[3].teamName = std::string("Cs\x1b[2J\a\r\n\bap");
    // Results at the top of their range.
    for (int d = 1; d <= Days; ++d) {
        c.teams[4].days[d].tasksResult = 65535;
        c.teams[4].days[d].testResult = 65535;
        c.teams[4].days[d].captureResult = 65535;
        c.teams[4].days[d].runSeconds = 16777215;
    }
    c.teams[4].frameGameResult = 65535;
    // One second under a Vétel value four times the day's: points far beyond
    // the seven columns of a points text.
    c.teams[5].days[1].runSeconds = 1;
    c.teams[5].days[1].vetel = 8;
    c.teams[5].days[1].completed = 1;
    c.teams[5].days[1].disqualified = 0;
    // Time texts that are no times.
    c.teams[6].days[2].startTime = "99:99:99";
    c.teams[6].days[2].finishTime = "ab:cd:ef";
    c.teams[6].days[2].waitTime = "";
    c.teams[7].days[4].finishTime = "07:00:00";  // before the start
    return c;
}

std::vector<SampleCompetition> allSampleCompetitions() { return {noTeams(), oneTeam(), twelveTeams(), thirtyTeams()}; }

std::vector<std::uint8_t> bytesOf(const SampleCompetition& competition) {
    return dataFileBytes(competition.record0, competition.teams);
}

void PrintTo(const SampleCompetition& competition, std::ostream* out) { *out << competition.name; }

}  // namespace zk::test
