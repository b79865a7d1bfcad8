#pragma once
// The six screens that the main menu opens. Each opens its own window in
// columns 33..78, draws, waits for keys and closes its window. The roster
// and the basic data screens change nothing: they give back what was
// edited, and their caller puts it into the competition.

#include <array>
#include <cstdint>

#include "screens/screen_context.h"

namespace zk {

void showDaySheet(ScreenContext& context, int team, int day);
void showDayRanking(ScreenContext& context, int day);
void showOverallRanking(ScreenContext& context);
void showTeamSummary(ScreenContext& context, int team);

// Team t's name and persons as the roster screen leaves them: each as it
// was, or as corrected.
struct RosterEdit {
    int team = 0;
    CountedString<20> teamName;
    std::array<CountedString<30>, PersonSlots + 1> persons;  // [1..5]
};

// t is a team number, 1..teamCount.
[[nodiscard]] RosterEdit showRoster(Toolkit& toolkit, const Competition& competition, int team);
// The corrections into the team's record; the table is not sorted again.
void applyRosterEdit(Competition& competition, const RosterEdit& edit);

// The values of record 0 that the basic data screen offers, as it leaves
// them. Every day's maxima add up to 100.
struct BasicDataEdit {
    CountedString<30> terrain;
    std::array<Cp852Text, Days + 1> dayNames;  // [1..4], as Competition::dayNames
    std::array<std::uint8_t, Days + 1> dayVetel{};
    std::array<DayMaxima, Days + 1> dayMaxima{};
};

// The competition's values as the screen starts from them.
BasicDataEdit basicDataOf(const Competition& competition);
// statusLine is what row 25 shows again after the message of maxima that
// do not add up to 100.
[[nodiscard]] BasicDataEdit showBasicData(Toolkit& toolkit, const Competition& competition, Cp852View statusLine);
// The edited values into the competition: the day menu shows the new day
// names when it is next drawn, and the scores use the new Vétel values and
// maxima when they are next computed.
void applyBasicDataEdit(Competition& competition, const BasicDataEdit& edit);

}  // namespace zk
