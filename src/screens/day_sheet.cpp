// The team day sheet: a team's raw results of one day beside the day's
// bests, its points and the maxima, the day total and the place, warnings
// for disqualification and partial completion, and on day 4 the frame game.

#include <string>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "screens/day_panels.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int BestColumn = 21;
constexpr int BestWidth = 8;
constexpr int PointsColumn = 30;
constexpr int PointsWidth = 7;
constexpr int MaximumEnd = 41;  // " (" + t + ")" starts at 41 - length(t): ")" on 43
constexpr int TotalRow = 17;
constexpr int PlaceColumn = 16;
constexpr int FrameGameRow = 19;
constexpr int StatusRow = 25;

constexpr int RunTimeRow = 7;
constexpr int RunSecondsRow = 9;
constexpr int CaptureRow = 11;
constexpr int TasksRow = 13;
constexpr int TestRow = 15;

struct SheetTexts {
    Cp852View heading = "Saját:   Legjobb: Pont:    Max:"_cp852;
    Cp852View total = "Összesen:"_cp852;
    Cp852View outOf = "(100)"_cp852;
    Cp852View placeEnd = ". helyezés)"_cp852;
    Cp852View disqualified = "Csapat diszkvalifikálva."_cp852;
    Cp852View partial = "Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva."_cp852;
};

const SheetTexts& texts() {
    static const SheetTexts all;
    return all;
}

// Which dimensions have rows on the day: those with a maximum.
struct ShownDimensions {
    bool time;
    bool capture;
    bool tasks;
    bool test;
};

ShownDimensions shownOn(const DayMaxima& maxima) {
    return {maxima.timeMax > 0, maxima.captureMax != 0, maxima.tasksMax != 0, maxima.testMax != 0};
}

void showBest(Toolkit& tk, int row, std::int32_t best) {
    tk.editField(BestColumn, row, Cp852View(), BestWidth, Cp852Text::fromBytes(alignRight(numberText(best))), false);
}

void showPoints(Toolkit& tk, int row, const Real6& points) {
    tk.editField(PointsColumn, row, Cp852View(), PointsWidth, Cp852Text::fromBytes(alignRight(pointsText(points))),
                 false);
}

void showMaximum(Toolkit& tk, int row, std::int32_t maximum) {
    const std::string t = std::to_string(maximum);
    tk.writeAt(MaximumEnd - static_cast<int>(t.size()), row, Cp852Text::fromBytes(" (" + t + ")"), ColourScheme::Plain);
}

}  // namespace

void showDaySheet(ScreenContext& context, int team, int day) {
    Toolkit& tk = context.toolkit;
    Competition& comp = context.competition;
    TeamRecord& record = comp.teams[team];
    const SheetTexts& tx = texts();

    bool recomputeNeeded = false;

    openWindowAt(tk, FullScreenWindow,
                 record.teamName.text() + Cp852Text::fromBytes(" (" + std::to_string(day) + ". nap)"));

    showTimesPanel(context, team, day, recomputeNeeded);
    showVetelPanel(context, team, day, recomputeNeeded);

    tk.writeAt(13, 6, tx.heading, ColourScheme::Plain);

    // The maxima decide which rows the day has; they are read once, and no
    // operation below changes them.
    const DayMaxima& maxima = comp.dayMaxima[day];
    const ShownDimensions shown = shownOn(maxima);

    // Own values.
    if (shown.time) showRunSecondsPanel(context, team, day, recomputeNeeded);
    if (shown.capture) showCapturePanel(context, team, day, recomputeNeeded);
    if (shown.tasks) showTasksPanel(context, team, day, recomputeNeeded);
    if (shown.test) showTestPanel(context, team, day, recomputeNeeded);

    // Bests.
    computeDayBests(comp, day);
    const DayBests& bests = comp.dayBests[day];
    if (shown.time) {
        tk.editField(BestColumn, RunTimeRow, Cp852View(), BestWidth,
                     Cp852Text::fromBytes(secondsToTime(bests.bestSeconds)), false);
        showBest(tk, RunSecondsRow, bests.bestSeconds);
    }
    if (shown.capture) showBest(tk, CaptureRow, bests.bestCapture);
    if (shown.tasks) showBest(tk, TasksRow, bests.bestTasks);
    if (shown.test) showBest(tk, TestRow, bests.bestTest);

    // Points.
    computeDayScore(comp, team, day);
    const DayScore& score = record.scores[day];
    if (shown.time) showPoints(tk, RunSecondsRow, score.timePoints);
    if (shown.capture) showPoints(tk, CaptureRow, score.capturePoints);
    if (shown.tasks) showPoints(tk, TasksRow, score.tasksPoints);
    if (shown.test) showPoints(tk, TestRow, score.testPoints);

    // Maxima.
    if (shown.time) showMaximum(tk, RunSecondsRow, maxima.timeMax);
    if (shown.capture) showMaximum(tk, CaptureRow, maxima.captureMax);
    if (shown.tasks) showMaximum(tk, TasksRow, maxima.tasksMax);
    if (shown.test) showMaximum(tk, TestRow, maxima.testMax);

    // The day total out of 100.
    tk.writeAt(2, TotalRow, tx.total, ColourScheme::Plain);
    tk.writeAt(39, TotalRow, tx.outOf, ColourScheme::Plain);
    computeDayTotal(comp, team, day);
    showPoints(tk, TotalRow, score.dayPoints);

    // A panel found a value beyond the day's stored bests: every team's
    // points of the day and every total are brought up to date before the
    // team is placed.
    if (recomputeNeeded) {
        computeDay(comp, day);
        computeTotals(comp);
    }

    const DayEntry& entry = record.days[day];
    computeDayPlace(comp, team, day);
    tk.writeAt(PlaceColumn, TotalRow, Cp852Text::fromBytes("(" + trimSpaces(numberText(entry.dayPlace))) + tx.placeEnd,
               ColourScheme::Highlight);

    if (entry.disqualified != 0) {
        tk.showMessage(StatusRow, tx.disqualified, context.statusLine, ColourScheme::Alert);
    } else if (entry.completed == 0) {
        tk.showMessage(StatusRow, tx.partial, context.statusLine, ColourScheme::Alert);
    }

    if (day == 4) {
        showFrameGamePanel(context, team, day, recomputeNeeded);
        computeFrameGameBest(comp);
        showBest(tk, FrameGameRow, comp.frameGameBest);
        computeFrameGamePoints(comp, team);
        showPoints(tk, FrameGameRow, record.frameGamePoints);
    }

    // After a partial completion on days 1 to 3 the message has taken the
    // key that dismisses the sheet.
    if (day == 4 || entry.completed != 0) tk.console().readKey();

    closeWindowAt(tk, FullScreenWindow);
}

}  // namespace zk
