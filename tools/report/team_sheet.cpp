#include "report/team_sheet.h"

#include <cstddef>

#include "results/number_fields.h"
#include "results/summary_items.h"
#include "text/cp852_text.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

enum class Dimension { Time, Tasks, Test, Capture };

struct DimensionLine {
    Dimension dimension;
    Cp852View label;
};

// The order of a day's lines: as the basic data screen lists the maxima.
constexpr DimensionLine kDimensions[] = {
    {Dimension::Time, "Menetidő:"_cp852},
    {Dimension::Tasks, "Feladatok:"_cp852},
    {Dimension::Test, "Teszt:"_cp852},
    {Dimension::Capture, "Pontfogás:"_cp852},
};

const Real6& broughtOn(const DayScore& score, Dimension dimension) {
    switch (dimension) {
        case Dimension::Time: return score.timePoints;
        case Dimension::Tasks: return score.tasksPoints;
        case Dimension::Test: return score.testPoints;
        case Dimension::Capture: return score.capturePoints;
    }
    return score.timePoints;
}

Extended maximumOf(const DayMaxima& maxima, Dimension dimension) {
    switch (dimension) {
        case Dimension::Time: return Extended(maxima.timeMax);
        case Dimension::Tasks: return Extended(maxima.tasksMax);
        case Dimension::Test: return Extended(maxima.testMax);
        case Dimension::Capture: return Extended(maxima.captureMax);
    }
    return Extended{};
}

// The viewer's sheet's row of the day's dimension, 0 when it has none.
int screenRowOf(int day, Dimension dimension) {
    for (const SummaryItem& item : summaryItems()) {
        if (item.day != day) continue;
        const bool same = (item.dimension == SummaryDimension::Time && dimension == Dimension::Time) ||
                          (item.dimension == SummaryDimension::Tasks && dimension == Dimension::Tasks) ||
                          (item.dimension == SummaryDimension::Capture && dimension == Dimension::Capture);
        if (same) return item.row;
    }
    return 0;
}

TeamSheetItem itemOf(int day, std::string label, const char* weightText, const Extended& weight, const Real6& brought,
                     const Extended& maximum, bool counts) {
    TeamSheetItem item;
    item.day = day;
    item.label = std::move(label);
    item.weight = weightText;
    item.broughtValue = brought;
    item.weightedValue = counts ? Real6::fromExtended(brought.extended() * weight) : Real6{};
    item.maximumValue = Real6::fromExtended(maximum * weight);
    item.brought = pointsText(item.broughtValue);
    item.weighted = pointsText(item.weightedValue);
    item.maximum = pointsTextHead(item.maximumValue, fields::SummaryMaximum);
    return item;
}

}  // namespace

TeamSheet teamSheet(Competition& competition, int team) {
    const TeamSummaryValues values = computeTeamSummary(competition, team);
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    TeamSheet sheet;
    sheet.team = team;
    sheet.name = record.teamName.str();

    for (int d = 1; d <= Days; ++d) {
        const auto day = static_cast<std::size_t>(d);
        sheet.disqualified[day] = record.days[day].disqualified != 0;
        const bool third = d == 3;
        for (const DimensionLine& line : kDimensions) {
            TeamSheetItem item =
                itemOf(d, std::string(line.label.bytes()), third ? "1.50" : "1.00",
                       Extended::fromDouble(third ? 1.5 : 1.0), broughtOn(record.scores[day], line.dimension),
                       maximumOf(competition.dayMaxima[day], line.dimension), !sheet.disqualified[day]);
            item.screenRow = screenRowOf(d, line.dimension);
            sheet.items.push_back(item);
        }
    }
    TeamSheetItem frameGame = itemOf(0, std::string("Keretjáték:"_cp852.bytes()), "0.50", Extended::fromDouble(0.5),
                                     record.frameGamePoints, competition.frameGameMax.extended(), true);
    frameGame.screenRow = summaryItems().back().row;
    sheet.items.push_back(frameGame);

    sheet.totalValue = values.total;
    sheet.fifthValue = values.fifth;
    sheet.total = pointsText(sheet.totalValue);
    sheet.fifth = pointsText(sheet.fifthValue);
    sheet.place = values.place;
    return sheet;
}

}  // namespace zk::report
