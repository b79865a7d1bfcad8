#pragma once
// Small helpers for the scoring tests: a competition on the heap, teams with
// one day's raw results, and Real6 values written as their six bytes.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "data/competition.h"
#include "data/real6.h"
#include "support/real6_values.h"

namespace zk::test {

// The six bytes of a stored value, e.g. "86 33 33 33 33 53", so that a
// failing comparison shows which bits differ.
inline std::string hexBytes(const Real6& value) {
    std::string out;
    char buffer[4];
    for (std::uint8_t b : value.bytes()) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02X" : " %02X", b);
        out += buffer;
    }
    return out;
}

inline std::string hexBytes(long double value) { return hexBytes(Real6::fromLongDouble(value)); }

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

inline void setResults(Competition& competition, int team, int day, const Results& r) {
    DayEntry& e = competition.teams[team].days[day];
    e.runSeconds = r.runSeconds;
    e.vetel = r.vetel;
    e.tasksResult = r.tasks;
    e.testResult = r.test;
    e.captureResult = r.capture;
    e.completed = r.completed;
    e.disqualified = r.disqualified;
}

inline std::unique_ptr<Competition> competitionWith(int day, std::initializer_list<Results> teams) {
    auto competition = std::make_unique<Competition>();
    int i = 0;
    for (const auto& r : teams) setResults(*competition, ++i, day, r);
    competition->teamCount = static_cast<std::uint8_t>(i);
    return competition;
}

}  // namespace zk::test
