// The overall ranking and the ranking of one day: one line per team, in
// order of place, written as ordinary console output inside the window's
// interior, which scrolls when the list is longer than the window.

#include <cstdint>
#include <string>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "screens/screens.h"
#include "tui/cp852.h"
#include "values/number_texts.h"

namespace zk {

namespace {

constexpr int WindowLeft = 33;
constexpr int WindowTop = 2;
constexpr int WindowRight = 78;
constexpr int WindowBottom = 23;

constexpr int OverallTeamWidth = 25;
constexpr int DayTeamWidth = 21;

// " " + place + ". hely: ", with one more space before a one-digit place:
// 11 columns either way.
std::string placePiece(int place) {
    std::string piece = place < 10 ? "  " : " ";
    return piece + std::to_string(place) + ". hely: ";
}

// The name, ":" and spaces, cut to the width.
std::string teamPiece(const TeamRecord& team, int width) {
    std::string piece = team.teamName.str() + ":" + std::string(static_cast<std::size_t>(width), ' ');
    piece.resize(static_cast<std::size_t>(width));
    return piece;
}

// " ", the Vétel value right-aligned in two columns, the completion mark.
std::string markPiece(const DayEntry& entry) {
    static const std::string disqualifiedMark = cp852::fromUtf8("×");
    std::string vetel = std::to_string(entry.vetel);
    if (vetel.size() < 2) vetel.insert(0, 2 - vetel.size(), ' ');
    const std::string mark = entry.disqualified != 0 ? disqualifiedMark : entry.completed != 0 ? "+" : "-";
    return " " + vetel + mark;
}

// Opens the window and confines console output to its interior.
void openList(ScreenContext& context, const std::string& title) {
    context.toolkit.openWindow(WindowLeft, WindowTop, WindowRight, WindowBottom, title);
    context.toolkit.console().setOutputRegion(WindowLeft + 1, WindowTop + 1, WindowRight - 1, WindowBottom - 1);
}

// Waits for a key (not used), gives the console its whole screen back and
// closes the window.
void closeList(ScreenContext& context) {
    Console& console = context.toolkit.console();
    console.readKey();
    console.setOutputRegion(1, 1, 80, 25);
    context.toolkit.closeWindow(WindowLeft, WindowTop, WindowRight, WindowBottom);
}

}  // namespace

void showOverallRanking(ScreenContext& context) {
    Competition& competition = context.competition;
    Toolkit& toolkit = context.toolkit;
    Console& console = toolkit.console();

    openList(context, cp852::fromUtf8("Főösszesítő"));

    for (int day = 1; day <= Days; ++day) computeDay(competition, day);
    computeTotals(competition);
    computeOverallPlaces(competition);

    const int n = competition.teamCount;
    for (int place = 1; place <= n; ++place) {
        for (int i = 1; i <= n; ++i) {
            const TeamRecord& team = competition.teams[static_cast<std::size_t>(i)];
            if (team.overallPlace != place) continue;
            toolkit.setScheme(Highlight);
            console.write(placePiece(place));
            toolkit.setScheme(Heading);
            console.write(teamPiece(team, OverallTeamWidth));
            toolkit.setScheme(Plain);
            console.write(pointsText(team.totalPoints));
            console.endLine();
        }
    }

    closeList(context);
}

void showDayRanking(ScreenContext& context, int day) {
    Competition& competition = context.competition;
    Toolkit& toolkit = context.toolkit;
    Console& console = toolkit.console();

    openList(context, std::to_string(day) + cp852::fromUtf8(". nap (összesítő)"));

    computeDay(competition, day);
    computeDayPlaces(competition, day);

    // One line of hyphens before the first listed team that did not complete
    // the full distance; it takes the colours in force.
    const std::string separator = " " + std::string(42, '-');
    bool separatorPending = true;

    const int n = competition.teamCount;
    for (int place = 1; place <= n; ++place) {
        for (int i = 1; i <= n; ++i) {
            const TeamRecord& team = competition.teams[static_cast<std::size_t>(i)];
            const DayEntry& entry = team.days[static_cast<std::size_t>(day)];
            if (entry.dayPlace != place) continue;
            if (entry.completed == 0 && separatorPending) {
                console.write(separator);
                console.endLine();
                separatorPending = false;
            }
            toolkit.setScheme(Highlight);
            console.write(placePiece(place));
            toolkit.setScheme(Heading);
            console.write(teamPiece(team, DayTeamWidth));
            toolkit.setScheme(Plain);
            console.write(pointsText(team.scores[static_cast<std::size_t>(day)].dayPoints));
            console.write(markPiece(entry));
            console.endLine();
        }
    }

    closeList(context);
}

}  // namespace zk
