#include "screens/day_panels.h"

#include <string>
#include <string_view>

#include "screens/error_beep.h"
#include "screens/number_fields.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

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
constexpr int TimeWidth = 8;
constexpr int CountWidth = static_cast<int>(fields::DaySheetNumber);
constexpr int HintColumn = 22;
constexpr int HintLength = 22;

// A stored count drawn left-aligned, checked, and drawn again right-aligned.
// A count the check refuses gives the error beep and is still shown as
// stored; one wider than the field shows as '*'. The recompute test of the panel, if any, runs between the check
// and the second drawing.
template <typename RecomputeTest>
void countField(ScreenContext& context, int x, int row, Cp852View label, int width, std::int32_t value,
                RecomputeTest recomputeTest) {
    Toolkit& tk = context.toolkit;
    const Cp852Text text =
        Cp852Text::fromBytes(fitToField(trimSpaces(numberText(value)), static_cast<std::size_t>(width)));
    const Cp852Text shown = tk.editField(x, row, label, width, text, false);
    isValidNumber(tk.console(), shown.bytes());
    recomputeTest();
    tk.editField(x, row, label, width, Cp852Text::fromBytes(alignRight(shown.bytes())), false);
}

void countField(ScreenContext& context, int x, int row, Cp852View label, int width, std::int32_t value) {
    countField(context, x, row, label, width, value, [] {});
}

DayEntry& entryOf(ScreenContext& context, int team, int day) { return context.competition.teams[team].days[day]; }

}  // namespace

void showTimesPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded) {
    Toolkit& tk = context.toolkit;
    Console& console = tk.console();
    const PanelLabels& l = labels();
    DayEntry& entry = entryOf(context, team, day);

    const Cp852Text start = tk.editField(OwnColumn, 2, l.start, TimeWidth, entry.startTime.text(), false);
    const bool startValid = isValidTime(console, start.bytes());

    // The hint stands beside the finish time only while the field is drawn.
    tk.writeAt(HintColumn, 3, l.finishHint, ColourScheme::Plain);
    const Cp852Text finish = tk.editField(OwnColumn, 3, l.finish, TimeWidth, entry.finishTime.text(), false);
    tk.writeAt(HintColumn, 3, Cp852Text::fromBytes(std::string(HintLength, ' ')), ColourScheme::Plain);
    const bool finishValid = isValidTime(console, finish.bytes());

    const Cp852Text wait = tk.editField(OwnColumn, 4, l.wait, TimeWidth, entry.waitTime.text(), false);
    const bool waitValid = isValidTime(console, wait.bytes());

    // The running time is derived only from three acceptable times; with a
    // refused one the stored running time stands.
    if (startValid && finishValid && waitValid) computeRunTime(context.competition, team, day);

    if (entry.runSeconds < context.competition.dayBests[day].bestSeconds) recomputeNeeded = true;

    tk.editField(OwnColumn, 7, l.runTime, TimeWidth, entry.runTime.text(), false);
}

void showVetelPanel(ScreenContext& context, int team, int day, bool& /*recomputeNeeded*/) {
    Toolkit& tk = context.toolkit;
    const PanelLabels& l = labels();
    DayEntry& entry = entryOf(context, team, day);
    constexpr int FlagColumn = 30;

    countField(context, FlagColumn, 2, l.vetel, 3, entry.vetel);

    // A team not yet placed on the day has its completion derived from its
    // Vétel count and its disqualification cleared; a placed team keeps the
    // stored flags.
    const std::uint8_t dayVetel = context.competition.dayVetel[day];
    const bool placed = entry.dayPlace != 0;
    const bool completed = placed ? entry.completed != 0 : (dayVetel == 0 || entry.vetel == dayVetel);
    entry.completed = tk.editFlag(FlagColumn, 3, l.completed, completed, false) ? 1 : 0;

    const bool disqualified = placed && entry.disqualified != 0;
    entry.disqualified = tk.editFlag(FlagColumn, 4, l.disqualified, disqualified, false) ? 1 : 0;
}

void showRunSecondsPanel(ScreenContext& context, int team, int day, bool& /*recomputeNeeded*/) {
    const DayEntry& entry = entryOf(context, team, day);
    context.toolkit.editField(OwnColumn, 9, labels().runSeconds, CountWidth,
                              Cp852Text::fromBytes(fitToField(numberText(entry.runSeconds), fields::DaySheetNumber)),
                              false);
}

void showCapturePanel(ScreenContext& context, int team, int day, bool& recomputeNeeded) {
    const DayEntry& entry = entryOf(context, team, day);
    const std::uint16_t best = context.competition.dayBests[day].bestCapture;
    countField(context, OwnColumn, 11, labels().capture, CountWidth, entry.captureResult, [&] {
        if (entry.captureResult > best) recomputeNeeded = true;
    });
}

void showTasksPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded) {
    const DayEntry& entry = entryOf(context, team, day);
    const std::uint16_t best = context.competition.dayBests[day].bestTasks;
    // Below the day's largest tasks result, unlike the capture's test.
    countField(context, OwnColumn, 13, labels().tasks, CountWidth, entry.tasksResult, [&] {
        if (entry.tasksResult < best) recomputeNeeded = true;
    });
}

void showTestPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded) {
    const DayEntry& entry = entryOf(context, team, day);
    const std::uint16_t best = context.competition.dayBests[day].bestTest;
    countField(context, OwnColumn, 15, labels().test, CountWidth, entry.testResult, [&] {
        if (entry.testResult < best) recomputeNeeded = true;
    });
}

void showFrameGamePanel(ScreenContext& context, int team, int /*day*/, bool& /*recomputeNeeded*/) {
    const TeamRecord& record = context.competition.teams[team];
    countField(context, OwnColumn, 19, labels().frameGame, 6, record.frameGameResult);
}

}  // namespace zk
