/*
 * Turns stored scores into the values and texts of a team's overall sheet, driven by one constant
 * table of ten items. For each item the day and dimension select a stored score and a maximum, and
 * both are multiplied by the item's weight. Day scores and frame game points must be current
 * beforehand, since only the team's total and place are computed here, and both are written back
 * into the competition.
 */
#include "results/summary_items.h"

#include <cstddef>

#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "results/number_fields.h"
#include "values/number_texts.h"

namespace zk {

namespace {

// The factor text is what the sheet prints and the weight is what the arithmetic uses, so the two
// must change together. computeTotal holds its own 1.5 and 0.5, which must agree with this table
// as well.
constexpr std::array<SummaryItem, SummaryItemCount> items{{
    {3, 1, SummaryDimension::Time, Extended::fromDouble(1.0), "Menetidő:  "_cp852, "1.00"_cp852},
    {4, 1, SummaryDimension::Tasks, Extended::fromDouble(1.0), "Feladatok: "_cp852, "1.00"_cp852},
    {6, 2, SummaryDimension::Capture, Extended::fromDouble(1.0), "Pontfogás: "_cp852, "1.00"_cp852},
    {7, 2, SummaryDimension::Tasks, Extended::fromDouble(1.0), "Feladatok: "_cp852, "1.00"_cp852},
    {9, 3, SummaryDimension::Time, Extended::fromDouble(1.5), "Menetidő:  "_cp852, "1.50"_cp852},
    {10, 3, SummaryDimension::Tasks, Extended::fromDouble(1.5), "Feladatok: "_cp852, "1.50"_cp852},
    {12, 4, SummaryDimension::Time, Extended::fromDouble(1.0), "Menetidő:  "_cp852, "1.00"_cp852},
    {13, 4, SummaryDimension::Capture, Extended::fromDouble(1.0), "Pontfogás: "_cp852, "1.00"_cp852},
    {14, 4, SummaryDimension::Tasks, Extended::fromDouble(1.0), "Feladatok: "_cp852, "1.00"_cp852},
    {16, 0, SummaryDimension::FrameGame, Extended::fromDouble(0.5), "Keretjáték:"_cp852, "0.50"_cp852},
}};

// The item's maximum before weighting: the day's whole number taken as a
// real, or the frame game's maximum.
Extended itemMaximum(const Competition& competition, const SummaryItem& item) {
    // Handled before the day is used as an index, because the frame game's day is 0.
    if (item.dimension == SummaryDimension::FrameGame) return competition.frameGameMax.extended();
    const DayMaxima& maxima = competition.dayMaxima[static_cast<std::size_t>(item.day)];
    switch (item.dimension) {
        case SummaryDimension::Time: return Extended(maxima.timeMax);
        case SummaryDimension::Tasks: return Extended(maxima.tasksMax);
        case SummaryDimension::Capture: return Extended(maxima.captureMax);
        case SummaryDimension::FrameGame: break;
    }
    return Extended{};
}

}  // namespace

const std::array<SummaryItem, SummaryItemCount>& summaryItems() { return items; }

Cp852Text weightText(const SummaryItem& item) { return "* "_cp852 + item.factor + " =         "_cp852; }

// The result refers into the team's record, so it must not outlive that record and follows later
// changes to it.
const Real6& broughtPoints(const TeamRecord& team, const SummaryItem& item) {
    if (item.dimension == SummaryDimension::FrameGame) return team.frameGamePoints;
    const DayScore& score = team.scores[static_cast<std::size_t>(item.day)];
    switch (item.dimension) {
        case SummaryDimension::Time: return score.timePoints;
        case SummaryDimension::Tasks: return score.tasksPoints;
        case SummaryDimension::Capture: return score.capturePoints;
        case SummaryDimension::FrameGame: break;
    }
    return team.frameGamePoints;
}

Real6 weightedPoints(const TeamRecord& team, const SummaryItem& item) {
    // Rounded to Real6 once, after the product: 80 points on day 3 give 80 * 1.5 = 120.
    return Real6::fromExtended(broughtPoints(team, item).extended() * item.weight);
}

Real6 weightedMaximum(const Competition& competition, const SummaryItem& item) {
    return Real6::fromExtended(itemMaximum(competition, item) * item.weight);
}

SummaryItemTexts summaryItemTexts(const Competition& competition, int team, const SummaryItem& item) {
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    return {Cp852Text::fromBytes(pointsText(broughtPoints(record, item))),
            Cp852Text::fromBytes(pointsText(weightedPoints(record, item))),
            Cp852Text::fromBytes(pointsTextHead(weightedMaximum(competition, item), fields::SummaryMaximum))};
}

// The weights in computeTotal add up to 1 + 1 + 1.5 + 1 + 0.5 = 5, so 100 points on each day and
// in the frame game total 500 and give 100 here.
Real6 totalOutOfHundred(const TeamRecord& team) { return Real6::fromExtended(team.totalPoints.extended() / Extended(5)); }

TeamSummaryValues computeTeamSummary(Competition& competition, int team) {
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    TeamSummaryValues v;
    for (std::size_t k = 0; k < items.size(); ++k) {
        SummaryItemValues& item = v.items[k];
        item.brought = broughtPoints(record, items[k]);
        item.weighted = weightedPoints(record, items[k]);
        item.maximum = weightedMaximum(competition, items[k]);
        item.texts = summaryItemTexts(competition, team, items[k]);
    }
    // The total comes from the dayPoints, not from the items above: a disqualified day adds 0
    // although its items still show points. It must precede the reads below, which see the new
    // value through the reference.
    computeTotal(competition, team);
    v.total = record.totalPoints;
    v.fifth = totalOutOfHundred(record);
    // Needs the fresh total. Only this team's place is rewritten; the other teams keep their
    // stored ones.
    computeOverallPlace(competition, team);
    v.place = record.overallPlace;
    return v;
}

}  // namespace zk
