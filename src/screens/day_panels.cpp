#include "screens/day_panels.h"

#include <string>
#include <string_view>

#include "text/cp852.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk {

namespace {

// The labels of the panels, code page 852, with the trailing blanks that
// line their value areas up on column 13 (the frame game's on 15, the Vétel
// count's on 40 and the two flags on 42).
struct PanelLabels {
    std::string start = cp852::fromUtf8("Rajtidő:  ");
    std::string finish = cp852::fromUtf8("Célidő:   ");
    std::string wait = cp852::fromUtf8("Várakozás:");
    std::string runTime = cp852::fromUtf8("Menetidő: ");
    std::string runSeconds = cp852::fromUtf8("Menet:    ");
    std::string capture = cp852::fromUtf8("Pontfogás:");
    std::string tasks = cp852::fromUtf8("Feladatok:");
    std::string test = cp852::fromUtf8("Teszt:    ");
    std::string frameGame = cp852::fromUtf8("Keretjáték: ");
    std::string vetel = cp852::fromUtf8("Vétel:   ");
    std::string completed = cp852::fromUtf8("Teljesítés:");
    std::string disqualified = cp852::fromUtf8("Disco:     ");
    // The finish time is the time at the last captured point.
    std::string finishHint = cp852::fromUtf8("(utolsó fogott ponton)");
};

const PanelLabels& labels() {
    static const PanelLabels all;
    return all;
}

constexpr int OwnColumn = 2;
constexpr int TimeWidth = 8;
constexpr int CountWidth = 8;
constexpr int HintColumn = 22;
constexpr int HintLength = 22;

// A stored count drawn left-aligned, checked, and drawn again right-aligned.
// A count the check refuses gives the error beep and is still shown as
// stored. The recompute test of the panel, if any, runs between the check
// and the second drawing.
template <typename RecomputeTest>
void countField(ScreenContext& context, int x, int row, std::string_view label, int width, std::int32_t value,
                RecomputeTest recomputeTest) {
    Toolkit& tk = context.toolkit;
    const std::string text = trimSpaces(numberText(value));
    const std::string shown = tk.editField(x, row, label, width, text, false);
    isValidNumber(tk.console(), shown);
    recomputeTest();
    tk.editField(x, row, label, width, alignRight(shown), false);
}

void countField(ScreenContext& context, int x, int row, std::string_view label, int width, std::int32_t value) {
    countField(context, x, row, label, width, value, [] {});
}

DayEntry& entryOf(ScreenContext& context, int team, int day) { return context.competition.teams[team].days[day]; }

}  // namespace

void showTimesPanel(ScreenContext& context, int team, int day, bool& recomputeNeeded) {
    Toolkit& tk = context.toolkit;
    Console& console = tk.console();
    const PanelLabels& l = labels();
    DayEntry& entry = entryOf(context, team, day);

    const std::string start = tk.editField(OwnColumn, 2, l.start, TimeWidth, entry.startTime, false);
    const bool startValid = isValidTime(console, start);

    // The hint stands beside the finish time only while the field is drawn.
    tk.writeAt(HintColumn, 3, l.finishHint, Plain);
    const std::string finish = tk.editField(OwnColumn, 3, l.finish, TimeWidth, entry.finishTime, false);
    tk.writeAt(HintColumn, 3, std::string(HintLength, ' '), Plain);
    const bool finishValid = isValidTime(console, finish);

    const std::string wait = tk.editField(OwnColumn, 4, l.wait, TimeWidth, entry.waitTime, false);
    const bool waitValid = isValidTime(console, wait);

    // The running time is derived only from three acceptable times; with a
    // refused one the stored running time stands.
    if (startValid && finishValid && waitValid) computeRunTime(context.competition, team, day);

    if (entry.runSeconds < context.competition.dayBests[day].bestSeconds) recomputeNeeded = true;

    tk.editField(OwnColumn, 7, l.runTime, TimeWidth, entry.runTime, false);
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
    context.toolkit.editField(OwnColumn, 9, labels().runSeconds, CountWidth, numberText(entry.runSeconds), false);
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
