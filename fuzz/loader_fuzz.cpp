// Any bytes as the data file: they either load and can be scored and drawn
// on every screen, or end with the read error; never a crash, undefined
// behaviour or a hang.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/competition.h"
#include "data/loader.h"
#include "scoring/score_competition.h"
#include "screens/screens.h"
#include "shell/console/status_line.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace {

// Runs one screen with a bounded supply of Enter keys; a screen that keeps
// asking (the basic data screen with maxima that never add up) runs out.
template <typename Screen>
void runScreen(zk::Competition& comp, const zk::Cp852Text& statusLine, Screen screen) {
    zk::HeadlessConsole console;
    for (int i = 0; i < 64; ++i) console.pushKey(zk::key::Enter);
    zk::Toolkit toolkit(console);
    toolkit.initToolkit();
    zk::ScreenContext context{toolkit, comp, statusLine};
    try {
        screen(context);
    } catch (const zk::KeysExhausted&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::LoadResult load = zk::loadCompetitionFromBytes(data, size);
    if (!load) return 0;
    const std::unique_ptr<zk::Competition> comp = load.takeCompetition();
    zk::scoreCompetition(*comp);
    const zk::Cp852Text statusLine = zk::makeStatusLine();
    const int teams = comp->teamCount;
    for (int day = 1; day <= zk::Days; ++day) {
        for (int team = 1; team <= teams; ++team) {
            runScreen(*comp, statusLine, [&](zk::ScreenContext& c) { zk::showDaySheet(c, team, day); });
        }
        runScreen(*comp, statusLine, [&](zk::ScreenContext& c) { zk::showDayRanking(c, day); });
    }
    for (int team = 1; team <= teams; ++team) {
        runScreen(*comp, statusLine, [&](zk::ScreenContext& c) { zk::showTeamSummary(c, team); });
        runScreen(*comp, statusLine, [&](zk::ScreenContext& c) {
            zk::applyRosterEdit(c.competition, zk::showRoster(c.toolkit, c.competition, team));
        });
    }
    runScreen(*comp, statusLine, [](zk::ScreenContext& c) { zk::showOverallRanking(c); });
    runScreen(*comp, statusLine, [](zk::ScreenContext& c) {
        zk::applyBasicDataEdit(c.competition, zk::showBasicData(c.toolkit, c.competition, c.statusLine));
    });
    return 0;
}
