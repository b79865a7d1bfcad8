#pragma once
// A team's overall sheet in the report, which adds up: every part that
// enters the team's total has its line. For each day all four dimensions
// (running time, tasks, test, point capture) with the points the team
// brought in, the day's weight (1.00, on day 3 1.50), the weighted points
// and the weighted maximum; then the frame game (weight 0.50); then the
// total, the total divided by 5 and the overall place. The viewer's sheet
// shows ten of these lines (results/summary_items.h); the report's have
// the same values and texts, the sheet's own, and the others are made the
// same way: brought × weight in extended precision, rounded as stored.
//
// A day on which the team is disqualified counts 0 in the total although
// its dimension points stand: its lines show what was brought in, weighted
// 0, and the day is marked disqualified.
//
// So the weighted points of the lines sum to the total, but for the
// rounding of each value to three decimals (a sum of 17 texts may differ
// from the total's text in the last decimal).

#include <array>
#include <string>
#include <vector>

#include "data/competition.h"

namespace zk::report {

struct TeamSheetItem {
    int day = 0;             // 1..4; 0 for the frame game
    std::string label;       // "Menetidő:", "Feladatok:", "Teszt:", "Pontfogás:", "Keretjáték:" (code page 852)
    std::string weight;      // "1.00", "1.50" or "0.50"
    std::string brought;     // pointsText of the brought points, 7 characters
    std::string weighted;    // pointsText of brought × weight (0 on a disqualified day), 7 characters
    std::string maximum;     // first 5 characters of the pointsText of the weighted maximum
    // The values themselves, which the CSV writes whole.
    Real6 broughtValue;
    Real6 weightedValue;
    Real6 maximumValue;
    int screenRow = 0;       // the line's row on the viewer's sheet; 0 when it has none
};

struct TeamSheet {
    int team = 0;
    std::string name;  // code page 852
    std::vector<TeamSheetItem> items;  // day 1..4 four each, then the frame game
    std::array<bool, Days + 1> disqualified{};  // per day: the day counts 0
    std::string total;  // pointsText of totalPoints
    std::string fifth;  // pointsText of totalPoints ÷ 5
    Real6 totalValue;
    Real6 fifthValue;
    int place = 0;      // overallPlace
};

// Four lines a day and the frame game's.
inline constexpr int TeamSheetItems = 4 * Days + 1;

// Through the viewer's sheet's own step (computeTeamSummary): the items
// from the stored day scores and frame game points, then computeTotal(team)
// and computeOverallPlace(team) against the other teams' stored totals.
// team is 1..teamCount.
TeamSheet teamSheet(Competition& competition, int team);

}  // namespace zk::report
