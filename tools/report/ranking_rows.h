#pragma once
// The lines of the ranking screens as data: what the overall ranking and a
// day's ranking list right after they have brought their values up to date,
// every team, in the screens' order (place 1, 2, ... and, within a place,
// table order). The order, the separator and the marks are the ranking
// screens' own (results/ranking_lines.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/competition.h"

namespace zk::report {

struct RankingRow {
    int place = 0;       // the place number the line carries
    int team = 0;        // position in the team table
    std::string name;    // teamName, code page 852
    std::string points;  // pointsText of totalPoints or of the day's dayPoints: 7 characters
    Real6 value;         // the points themselves, which the CSV writes whole
    // Overall ranking only: the day points of days 1..4 (index 0 unused)
    // and the frame game points, unweighted, as the day rankings and the
    // day-4 sheet show them; the total weighs day 3 by 1.5 and the frame
    // game by 0.5.
    std::array<std::string, Days + 1> dayPoints;  // pointsText, 7 characters
    std::array<Real6, Days + 1> dayValues;
    std::string frameGame;                        // pointsText, 7 characters
    Real6 frameGameValue;
    // Day ranking only.
    int vetel = 0;
    char mark = 0;                 // completionMark: "×", "+" or "-", code page 852
    bool separatorBefore = false;  // the separator line stands just before this team
};

// computeDay(1..4), computeTotals, computeOverallPlaces, then the lines.
std::vector<RankingRow> overallRanking(Competition& competition);
// computeDay(day), computeDayPlaces(day), then the lines; day is 1..4.
std::vector<RankingRow> dayRanking(Competition& competition, int day);

}  // namespace zk::report
