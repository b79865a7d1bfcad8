/*
 * Gathers the figures of a team's day and of the frame game by running scoring steps that store
 * their results in the competition, then copying those results into the returned structs. Because
 * each value is read back right after the step before it, the order of calls decides what is
 * shown.
 */
#include "screens/day_sheet_values.h"

#include <cstddef>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"

namespace zk {

ShownDimensions shownOn(const DayMaxima& maxima) {
    // Maxima of 50, 30, 20 and 0 give rows for time, capture and tasks but none for test.
    return {maxima.timeMax > 0, maxima.captureMax != 0, maxima.tasksMax != 0, maxima.testMax != 0};
}

DaySheetValues computeDaySheetValues(Competition& competition, int team, int day, bool recomputeNeeded) {
    const auto d = static_cast<std::size_t>(day);
    TeamRecord& record = competition.teams[static_cast<std::size_t>(team)];
    const DayEntry& entry = record.days[d];
    const DayMaxima& maxima = competition.dayMaxima[d];
    // A reference, like entry: the reads below must see what the scoring calls have just stored,
    // which a copy taken here would miss.
    const DayScore& score = record.scores[d];

    DaySheetValues v;
    const ShownDimensions shown = shownOn(maxima);
    // Which rows, the own values as the panels left them, and the maxima;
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
        // The points and total already copied into v keep their earlier values; only the place
        // below is read after this step.
        computeDay(competition, day);
        computeTotals(competition);
    }

    computeDayPlace(competition, team, day);
    v.place = entry.dayPlace;

    // Disqualification is tested first, so a disqualified team that also fell short gets only that
    // warning.
    if (entry.disqualified != 0) {
        v.warning = DaySheetWarning::Disqualified;
    } else if (entry.completed == 0) {
        v.warning = DaySheetWarning::PartialDistance;
    }
    return v;
}

FrameGameValues computeFrameGameValues(Competition& competition, int team) {
    FrameGameValues v;
    computeFrameGameBest(competition);
    v.best = competition.frameGameBest;
    computeFrameGamePoints(competition, team);
    v.points = competition.teams[static_cast<std::size_t>(team)].frameGamePoints;
    return v;
}

}  // namespace zk
