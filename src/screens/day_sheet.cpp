// The team day sheet: a team's raw results of one day beside the day's
// bests, its points and the maxima, the day total and the place, warnings
// for disqualification and partial completion, and on day 4 the frame game.
// computeDaySheet (day_sheet_values.h) brings the competition up to date and
// gives every value; the result panels draw the raw results, and the values
// beside them are drawn here.

#include <string>

#include "screens/day_panels.h"
#include "results/day_sheet_values.h"
#include "results/number_fields.h"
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
    tk.showField(BestColumn, row, Cp852View(), BestWidth,
                 Cp852Text::fromBytes(alignRight(fitToField(numberText(best), fields::DaySheetNumber))));
}

void showPoints(Toolkit& tk, int row, const Real6& points) {
    tk.showField(PointsColumn, row, Cp852View(), PointsWidth, Cp852Text::fromBytes(alignRight(pointsText(points))));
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
        tk.showField(BestColumn, RunTimeRow, Cp852View(), BestWidth,
                     Cp852Text::fromBytes(fitToField(secondsToTime(v.time.best), fields::DaySheetNumber)));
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

}  // namespace

void drawDaySheetValues(Toolkit& tk, const DaySheetValues& values) { drawSheetValues(tk, values, texts()); }

void drawFrameGameValues(Toolkit& tk, const FrameGameValues& v) {
    showBest(tk, FrameGameRow, v.best);
    showPoints(tk, FrameGameRow, v.points);
}

void showDaySheet(ScreenContext& context, int team, int day) {
    Toolkit& tk = context.toolkit;
    const SheetTexts& tx = texts();

    // Everything the sheet shows is brought up to date first; drawing it
    // then changes nothing.
    const DaySheet sheet = computeDaySheet(context.competition, team, day);
    const DayEntryValues& entry = sheet.entry;
    const DaySheetValues& values = sheet.values;

    openWindowAt(tk, FullScreenWindow,
                 context.competition.teams[team].teamName.text() +
                     Cp852Text::fromBytes(" (" + std::to_string(day) + ". nap)"));

    showTimesPanel(tk, entry);
    showVetelPanel(tk, entry);

    tk.writeAt(13, 6, tx.heading, ColourScheme::Plain);

    // Own values of the dimensions the day has.
    if (values.time.shown) showRunSecondsPanel(tk, entry);
    if (values.capture.shown) showCapturePanel(tk, entry);
    if (values.tasks.shown) showTasksPanel(tk, entry);
    if (values.test.shown) showTestPanel(tk, entry);

    drawDaySheetValues(tk, values);

    if (values.warning == DaySheetWarning::Disqualified) {
        tk.showMessage(StatusRow, tx.disqualified, context.statusLine, ColourScheme::Alert);
    } else if (values.warning == DaySheetWarning::PartialDistance) {
        tk.showMessage(StatusRow, tx.partial, context.statusLine, ColourScheme::Alert);
    }

    // The frame game comes after the warning's key.
    if (sheet.hasFrameGame) {
        showFrameGamePanel(tk, sheet.frameGame);
        drawFrameGameValues(tk, sheet.frameGame);
    }

    // After a partial completion on days 1 to 3 the message has taken the
    // key that dismisses the sheet.
    if (sheet.awaitsFinalKey) tk.console().readKey();

    closeWindowAt(tk, FullScreenWindow);
}

}  // namespace zk
