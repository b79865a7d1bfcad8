#pragma once
// One day's raw results of teams, set into a day entry or into a
// competition made on the heap, for the scoring tests, the sheets' values
// and the report; with the stored values (Real6) of support/real6_values.h.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "data/competition.h"
#include "data/real6.h"
#include "support/real6_values.h"

namespace zk::test {

// One team's raw results of a day.
struct Results {
    std::int32_t runSeconds = 0;
    std::uint8_t vetel = 0;
    std::uint16_t tasks = 0;
    std::uint16_t test = 0;
    std::uint16_t capture = 0;
    std::uint8_t completed = 1;
    std::uint8_t disqualified = 0;
};

inline void setResults(DayEntry& e, const Results& r) {
    e.runSeconds = r.runSeconds;
    e.vetel = r.vetel;
    e.tasksResult = r.tasks;
    e.testResult = r.test;
    e.captureResult = r.capture;
    e.completed = r.completed;
    e.disqualified = r.disqualified;
}

inline void setResults(Competition& competition, int team, int day, const Results& r) {
    setResults(competition.teams[team].days[day], r);
}

inline std::unique_ptr<Competition> competitionWith(int day, std::initializer_list<Results> teams) {
    auto competition = std::make_unique<Competition>();
    int i = 0;
    for (const auto& r : teams) setResults(*competition, ++i, day, r);
    competition->teamCount = static_cast<std::uint8_t>(i);
    return competition;
}

}  // namespace zk::test
