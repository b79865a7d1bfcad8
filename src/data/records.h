#pragma once
// The records of the data file "15korvex.dat": 511 bytes each, little-endian.
// In memory they are plain structs, decoded from and encoded to the exact file
// layout, field by field as data/record_fields.h lists them.

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/counted_string.h"
#include "data/real6.h"

namespace zk {

inline constexpr std::size_t RecordSize = 511;
inline constexpr int MaxTeams = 30;
inline constexpr int Days = 4;
inline constexpr int PersonSlots = 5;

// One team's raw results of one day (50 bytes in the file).
struct DayEntry {
    TimeText startTime;
    TimeText finishTime;
    TimeText waitTime;
    TimeText runTime;
    std::int32_t runSeconds = 0;  // signed 32 bits in the file
    std::uint16_t tasksResult = 0;
    std::uint16_t testResult = 0;
    std::uint16_t captureResult = 0;
    std::uint8_t vetel = 0;
    std::uint8_t dayPlace = 0;
    std::uint8_t completed = 1;
    std::uint8_t disqualified = 0;
};

// Five Real6 of one day (30 bytes).
struct DayScore {
    Real6 timePoints;
    Real6 tasksPoints;
    Real6 testPoints;
    Real6 capturePoints;
    Real6 dayPoints;
};

// One team (511 bytes). Arrays are indexed from 1; index 0 is unused.
struct TeamRecord {
    CountedString<20> teamName;
    std::array<CountedString<30>, PersonSlots + 1> persons;
    std::array<DayEntry, Days + 1> days;
    std::array<DayScore, Days + 1> scores;
    std::uint16_t frameGameResult = 0;
    Real6 frameGamePoints;
    Real6 totalPoints;
    std::uint8_t overallPlace = 0;
};

// Record 0 is read in the TeamRecord layout: dayNames[d] are the slots of
// persons[1..4], terrain the slot of persons[5], days[d].vetel the day's
// reference Vétel value and scores[d] the day's maxima.
using CompetitionRecord = TeamRecord;
inline constexpr int TerrainSlot = 5;

// Fresh contents: empty name, every person "-", every day with its times at
// "00:00:00", completed 1 and everything else 0, zero scores, and the frame
// game result, its points, the total and the overall place 0.
void initTeamRecord(TeamRecord& record);
TeamRecord freshTeamRecord();

// The stored form of one record.
using RecordBytes = std::array<std::uint8_t, RecordSize>;

// bytes points at RecordSize bytes. Every field is taken from its own offset;
// a length byte above a text's capacity is cut to the capacity.
void decodeRecord(const std::uint8_t* bytes, TeamRecord& record);
void encodeRecord(const TeamRecord& record, std::uint8_t* bytes);
TeamRecord decodeRecord(const RecordBytes& bytes);
RecordBytes encodeRecord(const TeamRecord& record);

}  // namespace zk
