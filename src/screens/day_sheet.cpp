// The team day sheet: a team's raw results of one day beside the day's
// bests, its points and the maxima, the day total and the place, warnings
// for disqualification and partial completion, and on day 4 the frame game.
// The result panels draw the raw results; the values beside them come from
// day_sheet_values.h and are drawn here.

#include <string>

#include "screens/day_panels.h"
#include "screens/day_sheet_values.h"
#include "screens/number_fields.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int BestColumn = 21;
constexpr int BestWidth = static_cast<int>(fields::DaySheetNumber);
constexpr int PointsColumn = 30;
constexpr int PointsWidth = static_cast<int>(fields::Points);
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

void showBest(Toolkit& tk, int row, std::int32_t best) {
    tk.editField(BestColumn, row, Cp852View(), BestWidth,
                 Cp852Text::fromBytes(alignRight(fitToField(numberText(best), fields::DaySheetNumber))), false);
}

void showPoints(Toolkit& tk, int row, const Real6& points) {
    tk.editField(PointsColumn, row, Cp852View(), PointsWidth, Cp852Text::fromBytes(alignRight(pointsText(points))),
                 false);
}

// A maximum of more than three digits would reach into the points' field;
// it shows as " (***)".
void showMaximum(Toolkit& tk, int row, std::int32_t maximum) {
    const std::string t = fitToField(std::to_string(maximum), fields::DaySheetMaximum);
    tk.writeAt(MaximumEnd - static_cast<int>(t.size()), row, Cp852Text::fromBytes(" (" + t + ")"), ColourScheme::Plain);
}

// The scored dimensions on their rows, top to bottom.
struct DimensionRow {
    int row;
    const SheetDimension& values;
};

void drawSheetValues(Toolkit& tk, const DaySheetValues& v, const SheetTexts& tx) {
    const DimensionRow rows[] = {
        {RunSecondsRow, v.time}, {CaptureRow, v.capture}, {TasksRow, v.tasks}, {TestRow, v.test}};

    // Bests: the running time also as a clock time, on its own row.
    if (v.time.shown) {
        tk.editField(BestColumn, RunTimeRow, Cp852View(), BestWidth,
                     Cp852Text::fromBytes(fitToField(secondsToTime(v.time.best), fields::DaySheetNumber)), false);
    }
    for (const DimensionRow& r : rows) {
        if (r.values.shown) showBest(tk, r.row, r.values.best);
    }
    for (const DimensionRow& r : rows) {
        if (r.values.shown) showPoints(tk, r.row, r.values.points);
    }
    for (const DimensionRow& r : rows) {
        if (r.values.shown) showMaximum(tk, r.row, r.values.maximum);
    }

    // The day total out of 100, and the place.
    tk.writeAt(2, TotalRow, tx.total, ColourScheme::Plain);
    tk.writeAt(39, TotalRow, tx.outOf, ColourScheme::Plain);
    showPoints(tk, TotalRow, v.dayPoints);
    tk.writeAt(PlaceColumn, TotalRow, Cp852Text::fromBytes("(" + trimSpaces(numberText(v.place))) + tx.placeEnd,
               ColourScheme::Highlight);
}

void drawFrameGameValues(Toolkit& tk, const FrameGameValues& v) {
    showBest(tk, FrameGameRow, v.best);
    showPoints(tk, FrameGameRow, v.points);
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

    // Own values of the dimensions the day has.
    const ShownDimensions shown = shownOn(comp.dayMaxima[day]);
    if (shown.time) showRunSecondsPanel(context, team, day, recomputeNeeded);
    if (shown.capture) showCapturePanel(context, team, day, recomputeNeeded);
    if (shown.tasks) showTasksPanel(context, team, day, recomputeNeeded);
    if (shown.test) showTestPanel(context, team, day, recomputeNeeded);

    // The panels have derived the running time and the flags and said
    // whether the whole day is due; the rest of the sheet's values follow
    // from them, and drawing them reads no key and changes nothing.
    const DaySheetValues values = computeDaySheetValues(comp, team, day, recomputeNeeded);
    drawSheetValues(tk, values, tx);

    if (values.warning == DaySheetWarning::Disqualified) {
        tk.showMessage(StatusRow, tx.disqualified, context.statusLine, ColourScheme::Alert);
    } else if (values.warning == DaySheetWarning::PartialDistance) {
        tk.showMessage(StatusRow, tx.partial, context.statusLine, ColourScheme::Alert);
    }

    // The frame game comes after the warning's key.
    if (day == 4) {
        showFrameGamePanel(context, team, day, recomputeNeeded);
        drawFrameGameValues(tk, computeFrameGameValues(comp, team));
    }

    // After a partial completion on days 1 to 3 the message has taken the
    // key that dismisses the sheet.
    if (day == 4 || record.days[day].completed != 0) tk.console().readKey();

    closeWindowAt(tk, FullScreenWindow);
}

}  // namespace zk
