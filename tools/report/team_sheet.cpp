#include "report/team_sheet.h"

#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "tui/cp852.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

enum class Dimension { Time, Tasks, Capture, FrameGame };

struct ItemSource {
    int day;
    Dimension dimension;
};

// The fixed items of the sheet, top to bottom.
constexpr std::array<ItemSource, TeamSheetItems> kItems = {{
    {1, Dimension::Time},
    {1, Dimension::Tasks},
    {2, Dimension::Capture},
    {2, Dimension::Tasks},
    {3, Dimension::Time},
    {3, Dimension::Tasks},
    {4, Dimension::Time},
    {4, Dimension::Capture},
    {4, Dimension::Tasks},
    {0, Dimension::FrameGame},
}};

std::string labelOf(Dimension dimension) {
    switch (dimension) {
        case Dimension::Time: return cp852::fromUtf8("Menetidő:");
        case Dimension::Tasks: return cp852::fromUtf8("Feladatok:");
        case Dimension::Capture: return cp852::fromUtf8("Pontfogás:");
        case Dimension::FrameGame: return cp852::fromUtf8("Keretjáték:");
    }
    return {};
}

// Day 3 counts one and a half times, the frame game half.
long double weightOf(const ItemSource& item) {
    if (item.dimension == Dimension::FrameGame) return 0.5L;
    return item.day == 3 ? 1.5L : 1.0L;
}

std::string weightText(long double weight) {
    if (weight == 1.5L) return "1.50";
    if (weight == 0.5L) return "0.50";
    return "1.00";
}

// A weighted value as the sheet stores it: the product in extended
// precision, rounded to Real6. A weight of 1 leaves the value as it is.
Real6 weighted(const Real6& value, long double weight) {
    if (weight == 1.0L) return value;
    return Real6::fromLongDouble(value.value() * weight);
}

}  // namespace

TeamSheet teamSheet(Competition& competition, int team) {
    TeamSheet sheet;
    sheet.team = team;
    const TeamRecord& record = competition.teams[team];
    sheet.name = record.teamName.str();

    for (std::size_t k = 0; k < kItems.size(); ++k) {
        const ItemSource& source = kItems[k];
        const long double weight = weightOf(source);
        Real6 brought;
        long double maximum = 0.0L;
        if (source.dimension == Dimension::FrameGame) {
            brought = record.frameGamePoints;
            maximum = competition.frameGameMax.value();
        } else {
            const DayScore& score = record.scores[source.day];
            const DayMaxima& maxima = competition.dayMaxima[source.day];
            switch (source.dimension) {
                case Dimension::Time:
                    brought = score.timePoints;
                    maximum = static_cast<long double>(maxima.timeMax);
                    break;
                case Dimension::Tasks:
                    brought = score.tasksPoints;
                    maximum = static_cast<long double>(maxima.tasksMax);
                    break;
                case Dimension::Capture:
                    brought = score.capturePoints;
                    maximum = static_cast<long double>(maxima.captureMax);
                    break;
                case Dimension::FrameGame: break;
            }
        }
        TeamSheetItem& item = sheet.items[k];
        item.day = source.day;
        item.label = labelOf(source.dimension);
        item.weight = weightText(weight);
        item.brought = pointsText(brought);
        item.weighted = pointsText(weighted(brought, weight));
        item.maximum = pointsText(Real6::fromLongDouble(maximum * weight)).substr(0, 5);
    }

    computeTotal(competition, team);
    const Real6 total = competition.teams[team].totalPoints;
    sheet.total = pointsText(total);
    sheet.fifth = pointsText(Real6::fromLongDouble(total.value() / 5.0L));

    computeOverallPlace(competition, team);
    sheet.place = competition.teams[team].overallPlace;
    return sheet;
}

}  // namespace zk::report
