#pragma once
// Whole competitions for runs of the whole program (key fuzzing, session
// tests, benchmarks): no teams, one team, and 12 and 30 teams with Vétel
// rules, partial completions, disqualifications and extreme values.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/records.h"

namespace zk::test {

struct SampleCompetition {
    std::string name;  // for test messages
    CompetitionRecord record0;
    std::vector<TeamRecord> teams;  // in file order
    // True when every day's four maxima add up to 100.
    bool maximaAddUpTo100 = true;
};

// Record 0 only: maxima 66 (time) and 34 (tasks) every day.
SampleCompetition noTeams();
// One team with a complete set of results.
SampleCompetition oneTeam();
// 12 teams; day names and terrain; Vétel rules on days 2 and 4; partial
// completions and disqualifications; a day without the time dimension; every
// day's maxima add up to 100.
SampleCompetition twelveTeams();
// 30 teams, with look-alike and empty names, a name holding control bytes,
// 20-character names, invalid time texts, results at 65535, a running time of
// one second under another Vétel value (points far beyond 1000), and day 3
// maxima that add up to 85.
SampleCompetition thirtyTeams();

// The evening of day 1: three teams (Alfa, Béta, Gamma) with their start
// and finish times, running times and tasks of day 1, Gamma on part of
// the distance; nothing entered for days 2 to 4. Terrain "Mátra", maxima
// 66 (time) and 34 (tasks) every day, no Vétel rule. Not one of the four
// below.
SampleCompetition dayOneOnly();

// The four of them, in the order above.
std::vector<SampleCompetition> allSampleCompetitions();

std::vector<std::uint8_t> bytesOf(const SampleCompetition& competition);

// Test names and failure messages show a competition by its name.
void PrintTo(const SampleCompetition& competition, std::ostream* out);

}  // namespace zk::test
