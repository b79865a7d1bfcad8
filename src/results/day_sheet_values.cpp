#include "results/day_sheet_values.h"

#include <cstddef>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "results/number_fields.h"
#include "values/clock_times.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr std::size_t TimeWidth = 8;
constexpr std::size_t CountWidth = fields::DaySheetNumber;
constexpr std::size_t VetelWidth = 3;
constexpr std::size_t FrameGameWidth = 6;

// The text a display field of the width shows: cut to it or filled with
// blanks, as the field hands it back.
Cp852Text asShown(Cp852View value, std::size_t width) {
    Cp852Text shown(value);
    shown.resize(width);
    return shown;
}

CheckedField checkedTime(Cp852View stored) {
    CheckedField field;
    field.shown = asShown(stored, TimeWidth);
    field.beeps = checkTime(field.shown.bytes()).beeps;
    return field;
}

bool passes(const CheckedField& time) { return checkTime(time.shown.bytes()).valid; }

// A stored count as its field shows it: left-aligned (a count wider than the
// field as '*'), checked, then right-aligned.
CountField countField(std::int32_t value, std::size_t width) {
    CountField field;
    field.first.shown = asShown(Cp852Text::fromBytes(fitToField(trimSpaces(numberText(value)), width)), width);
    field.first.beeps = checkNumber(field.first.shown.bytes()).beeps;
    field.last = Cp852Text::fromBytes(alignRight(field.first.shown.bytes()));
    return field;
}

}  // namespace

ShownDimensions shownOn(const DayMaxima& maxima) {
    return {maxima.timeMax > 0, maxima.captureMax != 0, maxima.tasksMax != 0, maxima.testMax != 0};
}

DayEntryValues deriveDayEntry(Competition& competition, int team, int day) {
    const auto d = static_cast<std::size_t>(day);
    DayEntry& entry = competition.teams[static_cast<std::size_t>(team)].days[d];
    // The bests as stored when the sheet opens: they are computed again only
    // after these comparisons.
    const DayBests& bests = competition.dayBests[d];
    DayEntryValues v;

    // The running time is derived only from three acceptable times; with a
    // refused one the stored running time stands.
    v.start = checkedTime(entry.startTime.text());
    v.finish = checkedTime(entry.finishTime.text());
    v.wait = checkedTime(entry.waitTime.text());
    if (passes(v.start) && passes(v.finish) && passes(v.wait)) computeRunTime(competition, team, day);
    // A team without a time (0) asks for it whenever the best is positive.
    if (entry.runSeconds < bests.bestSeconds) v.recomputeNeeded = true;
    v.runTime = asShown(entry.runTime.text(), TimeWidth);

    // A team not yet placed on the day has its completion derived from its
    // Vétel count and its disqualification cleared; a placed team keeps the
    // stored flags.
    v.vetel = countField(entry.vetel, VetelWidth);
    // Either way the flags are stored as 1 or 0.
    const std::uint8_t dayVetel = competition.dayVetel[d];
    const bool placed = entry.dayPlace != 0;
    v.completed = placed ? entry.completed != 0 : (dayVetel == 0 || entry.vetel == dayVetel);
    v.disqualified = placed && entry.disqualified != 0;
    entry.completed = v.completed ? 1 : 0;
    entry.disqualified = v.disqualified ? 1 : 0;

    // The own values of the shown dimensions, each with its own comparison:
    // the capture above its best, the tasks and the test below theirs
    // (although bestTasks and bestTest are the day's largest results).
    const ShownDimensions shown = shownOn(competition.dayMaxima[d]);
    if (shown.time) {
        v.runSeconds = asShown(Cp852Text::fromBytes(fitToField(numberText(entry.runSeconds), CountWidth)), CountWidth);
    }
    if (shown.capture) {
        v.capture = countField(entry.captureResult, CountWidth);
        if (entry.captureResult > bests.bestCapture) v.recomputeNeeded = true;
    }
    if (shown.tasks) {
        v.tasks = countField(entry.tasksResult, CountWidth);
        if (entry.tasksResult < bests.bestTasks) v.recomputeNeeded = true;
    }
    if (shown.test) {
        v.test = countField(entry.testResult, CountWidth);
        if (entry.testResult < bests.bestTest) v.recomputeNeeded = true;
    }
    return v;
}

DaySheetValues computeDaySheetValues(Competition& competition, int team, int day, bool recomputeNeeded) {
    const auto d = static_cast<std::size_t>(day);
    TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    const DayEntry& entry = record.days[d];
    const DayMaxima& maxima = competition.dayMaxima[d];
    const DayScore& score = record.scores[d];

    DaySheetValues v;
    const ShownDimensions shown = shownOn(maxima);
    // Which rows, the own values as stage 1 left them, and the maxima;
    // bests and points follow from the scoring below.
    v.time = {shown.time, entry.runSeconds, 0, Real6{}, maxima.timeMax};
    v.capture = {shown.capture, entry.captureResult, 0, Real6{}, maxima.captureMax};
    v.tasks = {shown.tasks, entry.tasksResult, 0, Real6{}, maxima.tasksMax};
    v.test = {shown.test, entry.testResult, 0, Real6{}, maxima.testMax};

    computeDayBests(competition, day);
    const DayBests& bests = competition.dayBests[d];
    v.time.best = bests.bestSeconds;
    v.capture.best = bests.bestCapture;
    v.tasks.best = bests.bestTasks;
    v.test.best = bests.bestTest;

    computeDayScore(competition, team, day);
    v.time.points = score.timePoints;
    v.capture.points = score.capturePoints;
    v.tasks.points = score.tasksPoints;
    v.test.points = score.testPoints;

    computeDayTotal(competition, team, day);
    v.dayPoints = score.dayPoints;

    // Every team's points of the day and every total are brought up to date
    // before the team is placed against them.
    if (recomputeNeeded) {
        computeDay(competition, day);
        computeTotals(competition);
    }

    computeDayPlace(competition, team, day);
    v.place = entry.dayPlace;

    if (entry.disqualified != 0) {
        v.warning = DaySheetWarning::Disqualified;
    } else if (entry.completed == 0) {
        v.warning = DaySheetWarning::PartialDistance;
    }
    return v;
}

FrameGameValues computeFrameGameValues(Competition& competition, int team) {
    const TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    FrameGameValues v;
    v.result = countField(record.frameGameResult, FrameGameWidth);
    computeFrameGameBest(competition);
    v.best = competition.frameGameBest;
    computeFrameGamePoints(competition, team);
    v.points = record.frameGamePoints;
    return v;
}

DaySheet computeDaySheet(Competition& competition, int team, int day) {
    DaySheet sheet;
    sheet.entry = deriveDayEntry(competition, team, day);
    sheet.values = computeDaySheetValues(competition, team, day, sheet.entry.recomputeNeeded);
    sheet.hasFrameGame = day == 4;
    if (sheet.hasFrameGame) sheet.frameGame = computeFrameGameValues(competition, team);
    const DayEntry& entry = competition.teams[static_cast<std::size_t>(team)].days[static_cast<std::size_t>(day)];
    sheet.awaitsFinalKey = day == 4 || entry.completed != 0;
    return sheet;
}

}  // namespace zk
