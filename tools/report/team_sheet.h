#pragma once
// The lines of a team's overall sheet as data: for each scoring item the
// brought points, the weight, the weighted points and the weighted maximum;
// then the total, the total divided by 5 and the overall place. The items,
// weights and values are the sheet's own (screens/summary_items.h).

#include <array>
#include <string>

#include "data/competition.h"
#include "screens/summary_items.h"

namespace zk::report {

struct TeamSheetItem {
    int day = 0;             // 1..4; 0 for the frame game
    std::string label;       // "Menetidő:", "Feladatok:", "Pontfogás:", "Keretjáték:" (code page 852)
    std::string weight;      // "1.00", "1.50" or "0.50"
    std::string brought;     // pointsText of the brought points, 7 characters
    std::string weighted;    // pointsText of brought × weight, 7 characters
    std::string maximum;     // first 5 characters of the pointsText of the weighted maximum
    // The values themselves, which the CSV writes whole.
    Real6 broughtValue;
    Real6 weightedValue;
    Real6 maximumValue;
};

inline constexpr int TeamSheetItems = SummaryItemCount;

struct TeamSheet {
    int team = 0;
    std::string name;  // code page 852
    std::array<TeamSheetItem, TeamSheetItems> items;
    std::string total;  // pointsText of totalPoints
    std::string fifth;  // pointsText of totalPoints ÷ 5
    Real6 totalValue;
    Real6 fifthValue;
    int place = 0;      // overallPlace
};

// As the team overall sheet shows it, through the sheet's own step
// (computeTeamSummary): the items from the stored day scores, then
// computeTotal(team) and computeOverallPlace(team) against the other teams'
// stored totals. team is 1..teamCount.
TeamSheet teamSheet(Competition& competition, int team);

}  // namespace zk::report
