#include "report/team_sheet.h"

#include <cstddef>

#include "values/number_texts.h"

namespace zk::report {

TeamSheet teamSheet(Competition& competition, int team) {
    const TeamSummaryValues values = computeTeamSummary(competition, team);
    TeamSheet sheet;
    sheet.team = team;
    sheet.name = competition.teams[static_cast<std::size_t>(team)].teamName.str();

    const auto& items = summaryItems();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const SummaryItemValues& shown = values.items[k];
        TeamSheetItem& item = sheet.items[k];
        item.day = items[k].day;
        item.label = trimSpaces(items[k].label.bytes());
        item.weight = items[k].factor.bytes();
        item.brought = shown.texts.brought.bytes();
        item.weighted = shown.texts.weighted.bytes();
        item.maximum = shown.texts.maximum.bytes();
        item.broughtValue = shown.brought;
        item.weightedValue = shown.weighted;
        item.maximumValue = shown.maximum;
    }

    sheet.totalValue = values.total;
    sheet.fifthValue = values.fifth;
    sheet.total = pointsText(sheet.totalValue);
    sheet.fifth = pointsText(sheet.fifthValue);
    sheet.place = values.place;
    return sheet;
}

}  // namespace zk::report
