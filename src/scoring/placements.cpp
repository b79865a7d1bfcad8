#include <array>
#include <cstdint>

#include "scoring/placements.h"

namespace zk {

namespace {

// A 48-bit key that orders stored Real6 values exactly as their values: the
// biased exponent and the fraction side by side (47 bits), put above the
// middle of the range for a positive value and below it for a negative one;
// every zero (biased exponent 0) sits at the middle. Comparing keys avoids
// widening the values for each of the n * n comparisons.
std::uint64_t orderKey(const Real6& points) {
    constexpr std::uint64_t zero = std::uint64_t{1} << 47;
    const auto& b = points.bytes();
    if (b[0] == 0) return zero;
    std::uint64_t magnitude = b[0];
    magnitude = (magnitude << 7) | (b[5] & 0x7Fu);
    for (int i = 4; i >= 1; --i) magnitude = (magnitude << 8) | b[i];
    return (b[5] & 0x80) ? zero - magnitude : zero + magnitude;
}

// A team's standing on a day as two keys compared in turn; j is ahead of i
// exactly when j's pair is the greater.
//  - first: the Vétel value (on a day with a Vétel rule only: it outranks the
//    points), then the day points;
//  - then: on days 2 and 4, the shorter running time (a team without a
//    time, 0, wins), otherwise nothing.
constexpr bool timeBreaks(int day) { return day == 2 || day == 4; }

struct DayStanding {
    std::uint64_t first;
    std::uint32_t then;
};


DayStanding standing(const Competition& competition, int team, int day) {
    const DayEntry& entry = competition.teams[team].days[day];
    const std::uint64_t vetel = competition.dayVetel[day] != 0 ? entry.vetel : 0;
    const std::uint64_t points = orderKey(competition.teams[team].scores[day].dayPoints);
    const bool timeBreaksTies = timeBreaks(day);
    const std::uint32_t time = timeBreaksTies ? ~static_cast<std::uint32_t>(entry.runSeconds) : 0;
    return {(vetel << 48) | points, time};
}

// The standings of teams 1..n on the day, read once for all comparisons.
struct DayTable {
    std::array<DayStanding, MaxTeams + 1> teams;
    int count;
};

DayTable dayTable(const Competition& competition, int day) {
    DayTable table{};
    table.count = competition.teamCount;
    for (int j = 1; j <= table.count; ++j) table.teams[j] = standing(competition, j, day);
    return table;
}

// One more than the number of teams ahead; the team itself is never ahead.
// Without a running time to break ties, the first keys alone decide; with
// one, a tie of the first keys (rare but for the team itself) is looked
// into apart, so that the count of the rest is one compare a team.
template <bool timeBreaksTies>
std::uint8_t placeIn(const DayTable& table, const DayStanding& own) {
    int count = 0;
    for (int j = 1; j <= table.count; ++j) {
        const DayStanding& other = table.teams[static_cast<std::size_t>(j)];
        count += other.first > own.first ? 1 : 0;
        if constexpr (timeBreaksTies) {
            if (other.first == own.first) count += other.then > own.then ? 1 : 0;
        }
    }
    return static_cast<std::uint8_t>(count + 1);
}

std::uint8_t placeIn(const DayTable& table, const DayStanding& own, int day) {
    return timeBreaks(day) ? placeIn<true>(table, own) : placeIn<false>(table, own);
}

}  // namespace

void computeDayPlace(Competition& competition, int team, int day) {
    const DayTable table = dayTable(competition, day);
    competition.teams[team].days[day].dayPlace = placeIn(table, standing(competition, team, day), day);
}

// Places are not inputs of the comparison, so one reading of the standings
// serves every team of the day.
void computeDayPlaces(Competition& competition, int day) {
    const DayTable table = dayTable(competition, day);
    if (timeBreaks(day)) {
        for (int i = 1; i <= table.count; ++i) competition.teams[i].days[day].dayPlace = placeIn<true>(table, table.teams[i]);
    } else {
        for (int i = 1; i <= table.count; ++i) competition.teams[i].days[day].dayPlace = placeIn<false>(table, table.teams[i]);
    }
}

void computeOverallPlace(Competition& competition, int team) {
    const std::uint64_t total = orderKey(competition.teams[team].totalPoints);
    int count = 0;
    for (int j = 1; j <= competition.teamCount; ++j) count += orderKey(competition.teams[j].totalPoints) > total ? 1 : 0;
    competition.teams[team].overallPlace = static_cast<std::uint8_t>(count + 1);
}

void computeOverallPlaces(Competition& competition) {
    std::array<std::uint64_t, MaxTeams + 1> totals{};
    for (int j = 1; j <= competition.teamCount; ++j) totals[j] = orderKey(competition.teams[j].totalPoints);
    for (int i = 1; i <= competition.teamCount; ++i) {
        int count = 0;
        for (int j = 1; j <= competition.teamCount; ++j) count += totals[j] > totals[i] ? 1 : 0;
        competition.teams[i].overallPlace = static_cast<std::uint8_t>(count + 1);
    }
}

}  // namespace zk
