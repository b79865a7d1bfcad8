#pragma once
// The program-wide competition state: the team table, the values taken from
// record 0 (terrain, day names, Vétel values, maxima), the day bests and the
// frame game best.
// One object is created at start-up; tests make fresh ones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The name of a day that the file leaves unnamed: "nap", with the blanks
// that fill its day menu row " 1. nap" to 26 characters.
inline constexpr Cp852View UnnamedDay = "nap                   "_cp852;

struct Competition {
    // teams[1..30]; positions after teamCount hold fresh records.
    std::array<TeamRecord, MaxTeams + 1> teams;
    std::uint8_t teamCount = 0;
    // fileRecord[p]: the record of the file (1 the first team after record
    // 0) that the team at position p was loaded from; 0 after teamCount.
    std::array<std::uint8_t, MaxTeams + 1> fileRecord{};

    CountedString<30> terrain;
    // dayNames[1..4], as the day menu shows them after the
    // day's number: record 0's name cut to 23 characters, UnnamedDay, or a
    // correction from the basic data screen (22 characters, blank-filled).
    std::array<Cp852Text, Days + 1> dayNames;
    std::array<std::uint8_t, Days + 1> dayVetel{};
    std::array<DayMaxima, Days + 1> dayMaxima{};
    Real6 frameGameMax;

    std::array<DayBests, Days + 1> dayBests{};
    std::uint16_t frameGameBest = 0;

    CountedString<255> dataDirectory;

    Competition();
};

// Every day without a name: UnnamedDay.
void resetDayNames(Competition& competition);

}  // namespace zk
