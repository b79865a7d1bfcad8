#include "screens/day_panels.h"

#include <string>
#include <string_view>

#include "screens/error_beep.h"
#include "results/number_fields.h"

namespace zk {

namespace {

// The labels of the panels, with the trailing blanks that line their value
// areas up on column 13 (the frame game's on 15, the Vétel count's on 40 and
// the two flags on 42).
struct PanelLabels {
    Cp852View start = "Rajtidő:  "_cp852;
    Cp852View finish = "Célidő:   "_cp852;
    Cp852View wait = "Várakozás:"_cp852;
    Cp852View runTime = "Menetidő: "_cp852;
    Cp852View runSeconds = "Menet:    "_cp852;
    Cp852View capture = "Pontfogás:"_cp852;
    Cp852View tasks = "Feladatok:"_cp852;
    Cp852View test = "Teszt:    "_cp852;
    Cp852View frameGame = "Keretjáték: "_cp852;
    Cp852View vetel = "Vétel:   "_cp852;
    Cp852View completed = "Teljesítés:"_cp852;
    Cp852View disqualified = "Disco:     "_cp852;
    // The finish time is the time at the last captured point.
    Cp852View finishHint = "(utolsó fogott ponton)"_cp852;
};

const PanelLabels& labels() {
    static const PanelLabels all;
    return all;
}

constexpr int OwnColumn = 2;
constexpr int VetelColumn = 30;
constexpr int TimeWidth = 8;
constexpr int CountWidth = static_cast<int>(fields::DaySheetNumber);
constexpr int VetelWidth = 3;
constexpr int FrameGameWidth = 6;
constexpr int HintColumn = 22;
constexpr int HintLength = 22;

void soundBeeps(Toolkit& tk, int beeps) {
    for (int i = 0; i < beeps; ++i) errorBeep(tk.console());
}

void showChecked(Toolkit& tk, int x, int row, Cp852View label, int width, const CheckedField& field) {
    tk.showField(x, row, label, width, field.shown);
    soundBeeps(tk, field.beeps);
}

// A count drawn left-aligned as stored, its check's beeps, and the count
// drawn again right-aligned, where it stays.
void showCount(Toolkit& tk, int x, int row, Cp852View label, int width, const CountField& field) {
    showChecked(tk, x, row, label, width, field.first);
    tk.showField(x, row, label, width, field.last);
}

}  // namespace

void showTimesPanel(Toolkit& tk, const DayEntryValues& v) {
    const PanelLabels& l = labels();
    showChecked(tk, OwnColumn, 2, l.start, TimeWidth, v.start);
    // The hint stands beside the finish time only while the field is drawn.
    tk.writeAt(HintColumn, 3, l.finishHint, ColourScheme::Plain);
    tk.showField(OwnColumn, 3, l.finish, TimeWidth, v.finish.shown);
    tk.writeAt(HintColumn, 3, Cp852Text::fromBytes(std::string(HintLength, ' ')), ColourScheme::Plain);
    soundBeeps(tk, v.finish.beeps);
    showChecked(tk, OwnColumn, 4, l.wait, TimeWidth, v.wait);
    tk.showField(OwnColumn, 7, l.runTime, TimeWidth, v.runTime);
}

void showVetelPanel(Toolkit& tk, const DayEntryValues& v) {
    const PanelLabels& l = labels();
    showCount(tk, VetelColumn, 2, l.vetel, VetelWidth, v.vetel);
    tk.showFlag(VetelColumn, 3, l.completed, v.completed);
    tk.showFlag(VetelColumn, 4, l.disqualified, v.disqualified);
}

void showRunSecondsPanel(Toolkit& tk, const DayEntryValues& v) {
    tk.showField(OwnColumn, 9, labels().runSeconds, CountWidth, v.runSeconds);
}

void showCapturePanel(Toolkit& tk, const DayEntryValues& v) {
    showCount(tk, OwnColumn, 11, labels().capture, CountWidth, v.capture);
}

void showTasksPanel(Toolkit& tk, const DayEntryValues& v) {
    showCount(tk, OwnColumn, 13, labels().tasks, CountWidth, v.tasks);
}

void showTestPanel(Toolkit& tk, const DayEntryValues& v) {
    showCount(tk, OwnColumn, 15, labels().test, CountWidth, v.test);
}

void showFrameGamePanel(Toolkit& tk, const FrameGameValues& v) {
    showCount(tk, OwnColumn, 19, labels().frameGame, FrameGameWidth, v.result);
}

}  // namespace zk
