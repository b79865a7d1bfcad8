// The team overall sheet: how one team's total is made up from the points it
// brought in per item, their weights and weighted maxima, then the total
// against 500, the total scaled to 100 and the overall place. The items and
// their values come from summary_items.h; here they are drawn.

#include <array>
#include <cstddef>
#include <string>

#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "screens/number_fields.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "screens/summary_items.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int PointsWidth = static_cast<int>(fields::Points);

}  // namespace

void showTeamSummary(ScreenContext& context, int team) {
    Toolkit& toolkit = context.toolkit;
    Competition& competition = context.competition;
    TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];

    openWindowAt(toolkit, FullScreenWindow, record.teamName.text() + " (összesítő)"_cp852);
    toolkit.writeAt(14, 2, "Hozott:   Súly:  Pont:    Max:"_cp852, ColourScheme::Plain);

    const auto& items = summaryItems();
    std::array<SummaryItemTexts, SummaryItemCount> texts;
    for (std::size_t k = 0; k < items.size(); ++k) texts[k] = summaryItemTexts(competition, team, items[k]);

    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.editField(2, items[k].row, items[k].label, PointsWidth, texts[k].brought, false);
    }
    toolkit.editField(2, 18, "Összesen:  "_cp852, 0, Cp852View(), false);

    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.writeAt(22, items[k].row, weightText(items[k]) + texts[k].maximum, ColourScheme::Plain);
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        toolkit.editField(30, items[k].row, Cp852View(), PointsWidth, texts[k].weighted, false);
    }

    computeTotal(competition, team);
    toolkit.editField(30, 18, Cp852View(), PointsWidth, Cp852Text::fromBytes(pointsText(record.totalPoints)), false);
    toolkit.editField(30, 19, Cp852View(), PointsWidth, Cp852Text::fromBytes(pointsText(totalOutOfHundred(record))),
                      false);
    toolkit.writeAt(39, 18, "500.0"_cp852, ColourScheme::Plain);
    toolkit.writeAt(39, 19, "100.0"_cp852, ColourScheme::Plain);

    computeOverallPlace(competition, team);
    toolkit.writeAt(16, 18,
                    "("_cp852 + Cp852Text::fromBytes(trimSpaces(numberText(record.overallPlace))) +
                        ". helyezés)"_cp852,
                    ColourScheme::Highlight);

    toolkit.console().readKey();
    closeWindowAt(toolkit, FullScreenWindow);
}

}  // namespace zk
