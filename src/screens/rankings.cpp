// The overall ranking and the ranking of one day: one line per team, in
// order of place, written as ordinary console output inside the window's
// interior, which scrolls when the list is longer than the window. What the
// lines hold comes from the compute steps of ranking_lines.h, which bring the
// competition up to date first; here they are drawn.

#include <string>
#include <vector>

#include "results/ranking_lines.h"
#include "screens/screen_windows.h"
#include "screens/screens.h"

namespace zk {

namespace {

// Opens the window and confines console output to its interior.
void openList(ScreenContext& context, Cp852View title) {
    openWindowAt(context.toolkit, FullScreenWindow, title);
    const WindowRect& w = FullScreenWindow;
    context.toolkit.console().setOutputRegion(w.x1 + 1, w.y1 + 1, w.x2 - 1, w.y2 - 1);
}

// Waits for a key (not used), gives the console its whole screen back and
// closes the window.
void closeList(ScreenContext& context) {
    Console& console = context.toolkit.console();
    console.readKey();
    console.setOutputRegion(1, 1, 80, 25);
    closeWindowAt(context.toolkit, FullScreenWindow);
}

// One team's line, each piece in its colours.
void writeLine(Toolkit& toolkit, const RankingLine& line) {
    Console& console = toolkit.console();
    toolkit.setScheme(ColourScheme::Highlight);
    console.write(line.placePiece);
    toolkit.setScheme(ColourScheme::Heading);
    console.write(line.teamPiece);
    toolkit.setScheme(ColourScheme::Plain);
    console.write(line.pointsPiece);
    if (!line.markPiece.empty()) console.write(line.markPiece);
    console.endLine();
}

}  // namespace

void showOverallRanking(ScreenContext& context) {
    const std::vector<RankingLine> lines = computeOverallRanking(context.competition);

    openList(context, "Főösszesítő"_cp852);
    for (const RankingLine& line : lines) writeLine(context.toolkit, line);

    closeList(context);
}

void showDayRanking(ScreenContext& context, int day) {
    Toolkit& toolkit = context.toolkit;
    Console& console = toolkit.console();
    const std::vector<RankingLine> lines = computeDayRanking(context.competition, day);

    openList(context, Cp852Text::fromBytes(std::to_string(day)) + ". nap (összesítő)"_cp852);

    for (const RankingLine& line : lines) {
        // The separator takes the colours in force.
        if (line.separatorBefore) {
            console.write(rankingSeparator());
            console.endLine();
        }
        writeLine(toolkit, line);
    }

    closeList(context);
}

}  // namespace zk
