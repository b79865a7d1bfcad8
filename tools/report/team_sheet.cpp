#include "report/team_sheet.h"

#include <cstddef>

#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "values/number_texts.h"

namespace zk::report {

TeamSheet teamSheet(Competition& competition, int team) {
    TeamSheet sheet;
    sheet.team = team;
    sheet.name = competition.teams[static_cast<std::size_t>(team)].teamName.str();

    const auto& items = summaryItems();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const SummaryItemTexts texts = summaryItemTexts(competition, team, items[k]);
        TeamSheetItem& item = sheet.items[k];
        item.day = items[k].day;
        item.label = trimSpaces(items[k].label.bytes());
        item.weight = items[k].factor.bytes();
        item.brought = texts.brought.bytes();
        item.weighted = texts.weighted.bytes();
        item.maximum = texts.maximum.bytes();
        const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
        item.broughtValue = broughtPoints(record, items[k]);
        item.weightedValue = weightedPoints(record, items[k]);
        item.maximumValue = weightedMaximum(competition, items[k]);
    }

    computeTotal(competition, team);
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    sheet.totalValue = record.totalPoints;
    sheet.fifthValue = totalOutOfHundred(record);
    sheet.total = pointsText(sheet.totalValue);
    sheet.fifth = pointsText(sheet.fifthValue);

    computeOverallPlace(competition, team);
    sheet.place = record.overallPlace;
    return sheet;
}

}  // namespace zk::report
