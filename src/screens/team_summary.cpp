// The team overall sheet: how one team's total is made up from the points it
// brought in per item, their weights and weighted maxima, then the total
// against 500, the total scaled to 100 and the overall place. The items and
// their values come from computeTeamSummary (summary_items.h), which also
// brings the total and the place up to date; here they are drawn.

#include <cstddef>
#include <string>

#include "results/number_fields.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "results/summary_items.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int PointsWidth = static_cast<int>(fields::Points);

}  // namespace

void showTeamSummary(ScreenContext& context, int team) {
    Toolkit& toolkit = context.toolkit;

    // The total and the place are brought up to date first; drawing them
    // then changes nothing.
    const TeamSummaryValues values = computeTeamSummary(context.competition, team);
    const TeamRecord& record = context.competition.teams[static_cast<std::size_t>(team)];

    openWindowAt(toolkit, FullScreenWindow, record.teamName.text() + " (összesítő)"_cp852);
    toolkit.writeAt(14, 2, "Hozott:   Súly:  Pont:    Max:"_cp852, ColourScheme::Plain);

    const auto& items = summaryItems();
    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.showField(2, items[k].row, items[k].label, PointsWidth, values.items[k].texts.brought);
    }
    toolkit.showField(2, 18, "Összesen:  "_cp852, 0, Cp852View());

    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.writeAt(22, items[k].row, weightText(items[k]) + values.items[k].texts.maximum, ColourScheme::Plain);
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.showField(30, items[k].row, Cp852View(), PointsWidth, values.items[k].texts.weighted);
    }

    toolkit.showField(30, 18, Cp852View(), PointsWidth, Cp852Text::fromBytes(pointsText(values.total)));
    toolkit.showField(30, 19, Cp852View(), PointsWidth, Cp852Text::fromBytes(pointsText(values.fifth)));
    toolkit.writeAt(39, 18, "500.0"_cp852, ColourScheme::Plain);
    toolkit.writeAt(39, 19, "100.0"_cp852, ColourScheme::Plain);

    toolkit.writeAt(16, 18,
                    "("_cp852 + Cp852Text::fromBytes(trimSpaces(numberText(values.place))) + ". helyezés)"_cp852,
                    ColourScheme::Highlight);

    toolkit.console().readKey();
    closeWindowAt(toolkit, FullScreenWindow);
}

}  // namespace zk
