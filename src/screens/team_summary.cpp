// The team overall sheet: how one team's total is made up from the points it
// brought in per item, their weights and weighted maxima, then the total
// against 500, the total scaled to 100 and the overall place.

#include <array>
#include <string>

#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "screens/screens.h"
#include "tui/cp852.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int WindowLeft = 33;
constexpr int WindowTop = 2;
constexpr int WindowRight = 78;
constexpr int WindowBottom = 23;

constexpr int PointsWidth = 7;
constexpr int MaximumWidth = 5;

enum class Dimension { Time, Tasks, Capture, FrameGame };

struct ItemLine {
    int row;
    int day;  // 0 for the frame game
    Dimension dimension;
    long double weight;
    const char* label;       // UTF-8
    const char* weightText;  // 17 characters
};

constexpr std::array<ItemLine, 10> itemLines{{
    {3, 1, Dimension::Time, 1.0L, "Menetidő:  ", "* 1.00 =         "},
    {4, 1, Dimension::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
    {6, 2, Dimension::Capture, 1.0L, "Pontfogás: ", "* 1.00 =         "},
    {7, 2, Dimension::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
    {9, 3, Dimension::Time, 1.5L, "Menetidő:  ", "* 1.50 =         "},
    {10, 3, Dimension::Tasks, 1.5L, "Feladatok: ", "* 1.50 =         "},
    {12, 4, Dimension::Time, 1.0L, "Menetidő:  ", "* 1.00 =         "},
    {13, 4, Dimension::Capture, 1.0L, "Pontfogás: ", "* 1.00 =         "},
    {14, 4, Dimension::Tasks, 1.0L, "Feladatok: ", "* 1.00 =         "},
    {16, 0, Dimension::FrameGame, 0.5L, "Keretjáték:", "* 0.50 =         "},
}};

// The points the team brought in on the item's line.
const Real6& broughtPoints(const TeamRecord& team, const ItemLine& item) {
    const DayScore& score = team.scores[static_cast<std::size_t>(item.day)];
    switch (item.dimension) {
        case Dimension::Time: return score.timePoints;
        case Dimension::Tasks: return score.tasksPoints;
        case Dimension::Capture: return score.capturePoints;
        case Dimension::FrameGame: break;
    }
    return team.frameGamePoints;
}

// The item's maximum before weighting: the day's whole number, or the frame
// game's maximum.
long double itemMaximum(const Competition& competition, const ItemLine& item) {
    if (item.dimension == Dimension::FrameGame) return competition.frameGameMax.value();
    const DayMaxima& maxima = competition.dayMaxima[static_cast<std::size_t>(item.day)];
    switch (item.dimension) {
        case Dimension::Time: return static_cast<long double>(maxima.timeMax);
        case Dimension::Tasks: return static_cast<long double>(maxima.tasksMax);
        case Dimension::Capture: return static_cast<long double>(maxima.captureMax);
        case Dimension::FrameGame: break;
    }
    return 0.0L;
}

// A product computed in extended precision and stored as a Real6, as shown.
std::string weightedText(long double value, long double weight) {
    return pointsText(Real6::fromLongDouble(value * weight));
}

}  // namespace

void showTeamSummary(ScreenContext& context, int team) {
    Toolkit& toolkit = context.toolkit;
    Competition& competition = context.competition;
    TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];

    toolkit.openWindow(WindowLeft, WindowTop, WindowRight, WindowBottom,
                       record.teamName.str() + cp852::fromUtf8(" (összesítő)"));
    toolkit.writeAt(14, 2, cp852::fromUtf8("Hozott:   Súly:  Pont:    Max:"), Plain);

    for (const ItemLine& item : itemLines) {
        toolkit.editField(2, item.row, cp852::fromUtf8(item.label), PointsWidth, pointsText(broughtPoints(record, item)),
                          false);
    }
    toolkit.editField(2, 18, cp852::fromUtf8("Összesen:  "), 0, "", false);

    for (const ItemLine& item : itemLines) {
        const std::string maximum = weightedText(itemMaximum(competition, item), item.weight).substr(0, MaximumWidth);
        toolkit.writeAt(22, item.row, std::string(item.weightText) + maximum, Plain);
    }
    for (const ItemLine& item : itemLines) {
        toolkit.editField(30, item.row, "", PointsWidth, weightedText(broughtPoints(record, item).value(), item.weight),
                          false);
    }

    computeTotal(competition, team);
    const long double total = record.totalPoints.value();
    toolkit.editField(30, 18, "", PointsWidth, pointsText(record.totalPoints), false);
    toolkit.editField(30, 19, "", PointsWidth, pointsText(Real6::fromLongDouble(total / 5.0L)), false);
    toolkit.writeAt(39, 18, "500.0", Plain);
    toolkit.writeAt(39, 19, "100.0", Plain);

    computeOverallPlace(competition, team);
    toolkit.writeAt(16, 18, "(" + trimSpaces(numberText(record.overallPlace)) + cp852::fromUtf8(". helyezés)"),
                    Highlight);

    toolkit.console().readKey();
    toolkit.closeWindow(WindowLeft, WindowTop, WindowRight, WindowBottom);
}

}  // namespace zk
