#pragma once
// The scoring items of the team overall sheet, apart from how they are drawn:
// which day and dimension each line shows, its weight, and a team's brought
// points, weighted points and weighted maximum on it. Weighted values are
// products in extended precision, stored as Real6, as the sheet shows them.

#include <array>
#include <string>

#include "data/competition.h"
#include "text/cp852_text.h"

namespace zk {

enum class SummaryDimension { Time, Tasks, Capture, FrameGame };

struct SummaryItem {
    int row;  // the sheet's row offset
    int day;  // 1..4; 0 for the frame game
    SummaryDimension dimension;
    Extended weight;
    Cp852View label;   // the 11-character field label ("Menetidő:  ")
    Cp852View factor;  // the weight with two decimals ("1.50")
};

inline constexpr int SummaryItemCount = 10;

// Running time and tasks on day 1, point capture and tasks on day 2, running
// time and tasks on day 3 (weight 1.50), running time, point capture and
// tasks on day 4, the frame game (weight 0.50); top to bottom.
const std::array<SummaryItem, SummaryItemCount>& summaryItems();

// "* ", the factor, " =" and nine spaces: 17 columns.
Cp852Text weightText(const SummaryItem& item);

// The points the team brought in on the item.
const Real6& broughtPoints(const TeamRecord& team, const SummaryItem& item);
// Brought points × weight.
Real6 weightedPoints(const TeamRecord& team, const SummaryItem& item);
// The day's whole-number maximum of the dimension, or frameGameMax, × weight.
Real6 weightedMaximum(const Competition& competition, const SummaryItem& item);

// The texts of an item's values as the sheet writes them.
struct SummaryItemTexts {
    Cp852Text brought;   // pointsText, 7 columns
    Cp852Text weighted;  // pointsText, 7 columns
    Cp852Text maximum;   // the first 5 columns of the pointsText, "*****" when its whole part is wider
};
SummaryItemTexts summaryItemTexts(const Competition& competition, int team, const SummaryItem& item);

// totalPoints ÷ 5: the total scaled to 100.
Real6 totalOutOfHundred(const TeamRecord& team);

// One item of a team's overall sheet: its values and their texts.
struct SummaryItemValues {
    Real6 brought;
    Real6 weighted;
    Real6 maximum;  // weighted
    SummaryItemTexts texts;
};

// Everything the team overall sheet shows, items top to bottom.
struct TeamSummaryValues {
    std::array<SummaryItemValues, SummaryItemCount> items;
    Real6 total;  // totalPoints
    Real6 fifth;  // totalOutOfHundred
    int place = 0;  // overallPlace
};

// The step that brings the competition up to date for a team's overall
// sheet and gives its values, for the viewer's sheet, the report and the
// data entry alike: the items from the stored day scores and frame game
// points, then computeTotal (team) and computeOverallPlace (team) against
// the other teams' stored totals. team is 1..teamCount.
TeamSummaryValues computeTeamSummary(Competition& competition, int team);

}  // namespace zk
