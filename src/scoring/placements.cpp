#include <array>
#include <cstdint>

#include "scoring/placements.h"

namespace zk {

namespace {

// A 48-bit key that orders stored Real6 values exactly as their values: the
// biased exponent and the fraction side by side (47 bits), put above the
// middle of the range for a positive value and below it for a negative one;
// every zero (biased exponent 0) sits at the middle. Comparing keys avoids
// widening the values for each of the n * n comparisons. No key is 0, so 0
// is below every value.
std::uint64_t orderKey(const Real6& points) {
    constexpr std::uint64_t zero = std::uint64_t{1} << 47;
    const std::uint64_t stored = points.bits();
    const std::uint64_t exponent = stored & 0xFF;
    if (exponent == 0) return zero;
    const std::uint64_t magnitude = exponent << 39 | ((stored >> 8) & ((std::uint64_t{1} << 39) - 1));
    return (stored >> 47) != 0 ? zero - magnitude : zero + magnitude;
}

// A team's standing on a day as two keys compared in turn; j is ahead of i
// exactly when j's pair is the greater.
//  - first: the Vétel value (on a day with a Vétel rule only: it outranks the
//    points), then the day points;
//  - then: on days 2 and 4, the shorter running time (a team without a
//    time, 0, wins), otherwise nothing.
constexpr bool timeBreaks(int day) { return day == 2 || day == 4; }

std::uint64_t firstKey(const Competition& competition, int team, int day) {
    const std::uint64_t vetel = competition.dayVetel[day] != 0 ? competition.teams[team].days[day].vetel : 0;
    return (vetel << 48) | orderKey(competition.teams[team].scores[day].dayPoints);
}

std::uint32_t thenKey(const Competition& competition, int team, int day) {
    return timeBreaks(day) ? ~static_cast<std::uint32_t>(competition.teams[team].days[day].runSeconds) : 0;
}

// Room for every team and for the keys of 0 that round the count up to a
// whole number of groups of four.
constexpr int GroupSize = 4;
constexpr std::size_t KeyRoom = (MaxTeams + GroupSize - 1) / GroupSize * GroupSize;
using Keys = std::array<std::uint64_t, KeyRoom>;
using Counts = std::array<int, KeyRoom>;

// For each of keys[0 .. count-1], how many of them are greater. Four keys
// are counted side by side against each key read, so that the four sums
// do not wait for one another; a key of 0 past the count is greater than
// none.
void countGreater(const Keys& keys, int count, Counts& greater) {
    const int groups = (count + GroupSize - 1) / GroupSize;
    for (int g = 0; g < groups; ++g) {
        const std::size_t i = static_cast<std::size_t>(g) * GroupSize;
        const std::uint64_t own0 = keys[i];
        const std::uint64_t own1 = keys[i + 1];
        const std::uint64_t own2 = keys[i + 2];
        const std::uint64_t own3 = keys[i + 3];
        int c0 = 0;
        int c1 = 0;
        int c2 = 0;
        int c3 = 0;
        for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j) {
            const std::uint64_t other = keys[j];
            c0 += other > own0 ? 1 : 0;
            c1 += other > own1 ? 1 : 0;
            c2 += other > own2 ? 1 : 0;
            c3 += other > own3 ? 1 : 0;
        }
        greater[i] = c0;
        greater[i + 1] = c1;
        greater[i + 2] = c2;
        greater[i + 3] = c3;
    }
}

// Keys 0 past the count, where a group of four reads them.
void clearPast(Keys& keys, int count) {
    for (std::size_t k = static_cast<std::size_t>(count); k < KeyRoom; ++k) keys[k] = 0;
}

}  // namespace

void computeDayPlace(Competition& competition, int team, int day) {
    const std::uint64_t first = firstKey(competition, team, day);
    const std::uint32_t then = thenKey(competition, team, day);
    int count = 0;
    for (int j = 1; j <= competition.teamCount; ++j) {
        const std::uint64_t otherFirst = firstKey(competition, j, day);
        count += otherFirst > first ? 1 : 0;
        if (otherFirst == first) count += thenKey(competition, j, day) > then ? 1 : 0;
    }
    competition.teams[team].days[day].dayPlace = static_cast<std::uint8_t>(count + 1);
}

// Places are not inputs of the comparison, so one reading of the standings
// serves every team of the day. The first keys are counted alone; two teams
// whose counts are equal have equal first keys, and only among such teams,
// on a day where the running time breaks ties, is the time looked into.
void computeDayPlaces(Competition& competition, int day) {
    const int n = competition.teamCount;
    Keys keys;
    for (int j = 1; j <= n; ++j) keys[static_cast<std::size_t>(j - 1)] = firstKey(competition, j, day);
    clearPast(keys, n);
    Counts ahead;
    countGreater(keys, n, ahead);

    if (timeBreaks(day)) {
        // Counts seen once and seen again: a bit for each count 0..29.
        std::uint32_t seen = 0;
        std::uint32_t shared = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t bit = std::uint32_t{1} << ahead[static_cast<std::size_t>(i)];
            shared |= seen & bit;
            seen |= bit;
        }
        if (shared != 0) {
            std::array<std::uint32_t, MaxTeams> then{};
            for (int j = 0; j < n; ++j) then[static_cast<std::size_t>(j)] = thenKey(competition, j + 1, day);
            Counts tied = ahead;
            for (int i = 0; i < n; ++i) {
                const auto si = static_cast<std::size_t>(i);
                if (((shared >> tied[si]) & 1) == 0) continue;
                for (int j = 0; j < n; ++j) {
                    const auto sj = static_cast<std::size_t>(j);
                    ahead[si] += (tied[sj] == tied[si] && then[sj] > then[si]) ? 1 : 0;
                }
            }
        }
    }
    for (int i = 1; i <= n; ++i) {
        competition.teams[i].days[day].dayPlace = static_cast<std::uint8_t>(ahead[static_cast<std::size_t>(i - 1)] + 1);
    }
}

void computeOverallPlace(Competition& competition, int team) {
    const std::uint64_t total = orderKey(competition.teams[team].totalPoints);
    int count = 0;
    for (int j = 1; j <= competition.teamCount; ++j) count += orderKey(competition.teams[j].totalPoints) > total ? 1 : 0;
    competition.teams[team].overallPlace = static_cast<std::uint8_t>(count + 1);
}

void computeOverallPlaces(Competition& competition) {
    const int n = competition.teamCount;
    Keys totals;
    for (int j = 1; j <= n; ++j) totals[static_cast<std::size_t>(j - 1)] = orderKey(competition.teams[j].totalPoints);
    clearPast(totals, n);
    Counts ahead;
    countGreater(totals, n, ahead);
    for (int i = 1; i <= n; ++i) {
        competition.teams[i].overallPlace = static_cast<std::uint8_t>(ahead[static_cast<std::size_t>(i - 1)] + 1);
    }
}

}  // namespace zk
