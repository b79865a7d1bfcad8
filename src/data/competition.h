#pragma once
// The program-wide competition state: the team table, the values taken from
// record 0, the day bests, the frame game best and the two menu label lists.
// One object is created at start-up; tests make fresh ones.

#include <array>
#include <cstdint>
#include <string>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/records.h"
#include "text/cp852_text.h"

namespace zk {

struct DayMaxima {
    std::int32_t timeMax = 0;      // declared range 0..16777215
    std::uint16_t tasksMax = 0;
    std::uint16_t testMax = 0;
    std::uint16_t captureMax = 0;
};

struct DayBests {
    std::int32_t bestSeconds = 0;
    std::uint16_t bestTasks = 0;
    std::uint16_t bestTest = 0;
    std::uint16_t bestCapture = 0;
};

inline constexpr int DayMenuRows = 7;

struct Competition {
    // teams[1..30]; positions after teamCount hold fresh records.
    std::array<TeamRecord, MaxTeams + 1> teams;
    std::uint8_t teamCount = 0;

    CountedString<30> terrain;
    std::array<std::uint8_t, Days + 1> dayVetel{};
    std::array<DayMaxima, Days + 1> dayMaxima{};
    Real6 frameGameMax;

    std::array<DayBests, Days + 1> dayBests{};
    std::uint16_t frameGameBest = 0;

    // Menu labels, 1-based (index 0 unused), each at most 30 characters:
    // seven day-menu rows; team names then the summary row.
    std::array<Cp852Text, DayMenuRows + 1> dayMenu;
    std::array<Cp852Text, MaxTeams + 2> teamMenu;

    CountedString<255> dataDirectory;

    Competition();
};

// The seven labels of the day menu before any day name is read.
void setInitialDayMenu(Competition& competition);
// The last row of the team menu (and row 7 of the day menu).
Cp852View summaryRowLabel();

}  // namespace zk
