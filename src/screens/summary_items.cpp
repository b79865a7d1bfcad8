#include "screens/summary_items.h"

#include <cstddef>

#include "values/number_texts.h"

namespace zk {

namespace {

constexpr std::size_t MaximumWidth = 5;

constexpr std::array<SummaryItem, SummaryItemCount> items{{
    {3, 1, SummaryDimension::Time, 1.0L, "Menetidő:  ", "1.00"},
    {4, 1, SummaryDimension::Tasks, 1.0L, "Feladatok: ", "1.00"},
    {6, 2, SummaryDimension::Capture, 1.0L, "Pontfogás: ", "1.00"},
    {7, 2, SummaryDimension::Tasks, 1.0L, "Feladatok: ", "1.00"},
    {9, 3, SummaryDimension::Time, 1.5L, "Menetidő:  ", "1.50"},
    {10, 3, SummaryDimension::Tasks, 1.5L, "Feladatok: ", "1.50"},
    {12, 4, SummaryDimension::Time, 1.0L, "Menetidő:  ", "1.00"},
    {13, 4, SummaryDimension::Capture, 1.0L, "Pontfogás: ", "1.00"},
    {14, 4, SummaryDimension::Tasks, 1.0L, "Feladatok: ", "1.00"},
    {16, 0, SummaryDimension::FrameGame, 0.5L, "Keretjáték:", "0.50"},
}};

// The item's maximum before weighting: the day's whole number taken as a
// real, or the frame game's maximum.
long double itemMaximum(const Competition& competition, const SummaryItem& item) {
    if (item.dimension == SummaryDimension::FrameGame) return competition.frameGameMax.value();
    const DayMaxima& maxima = competition.dayMaxima[static_cast<std::size_t>(item.day)];
    switch (item.dimension) {
        case SummaryDimension::Time: return static_cast<long double>(maxima.timeMax);
        case SummaryDimension::Tasks: return static_cast<long double>(maxima.tasksMax);
        case SummaryDimension::Capture: return static_cast<long double>(maxima.captureMax);
        case SummaryDimension::FrameGame: break;
    }
    return 0.0L;
}

}  // namespace

const std::array<SummaryItem, SummaryItemCount>& summaryItems() { return items; }

std::string weightText(const SummaryItem& item) { return "* " + std::string(item.factor) + " =" + std::string(9, ' '); }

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
    return Real6::fromLongDouble(broughtPoints(team, item).value() * item.weight);
}

Real6 weightedMaximum(const Competition& competition, const SummaryItem& item) {
    return Real6::fromLongDouble(itemMaximum(competition, item) * item.weight);
}

SummaryItemTexts summaryItemTexts(const Competition& competition, int team, const SummaryItem& item) {
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    return {pointsText(broughtPoints(record, item)), pointsText(weightedPoints(record, item)),
            pointsText(weightedMaximum(competition, item)).substr(0, MaximumWidth)};
}

Real6 totalOutOfHundred(const TeamRecord& team) { return Real6::fromLongDouble(team.totalPoints.value() / 5.0L); }

}  // namespace zk
