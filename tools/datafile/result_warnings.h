#pragma once
// What a judge must know before the results go up, in values the viewer
// takes without a complaint: team names a reader cannot tell apart or that
// are empty, a day whose running time scores nothing for anyone, a stored
// running time in seconds that is not the one shown, a finish entered
// before the start.

#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"
#include "text/cp852_text.h"

namespace zk::datafile {

// True when no team has anything of day (1..4) entered: every time
// 00:00:00 (or blank), no running time, no result, no Vétel value, the full
// distance and no disqualification, as a fresh record has it (the frame
// game, recorded with day 4, is not of the day). Such a day has not been
// run yet: nothing about it is a finding.
bool dayNotRun(const std::vector<TeamRecord>& teams, int day);

// A team name reduced to what a reader sees of it: blanks at its ends
// dropped, letters without their accents and in lower case (Ö ő ó o; other
// code page 852 letters with their marks as well: č c, Ł l).
std::string nameAsRead(Cp852View name);

// head: the bytes the viewer reads (see check.h), record 0 and up to 30
// teams. One line for each of:
// - a team whose name equals an earlier team's, as it stands, but for blanks
//   at its ends, or but for case and accents;
// - a team whose name is empty or blanks only;
// - a day with a running time maximum on which every team's runSeconds is
//   0 (none scores time points), unless the day has not been run;
// - a team's day whose runSeconds is not its runTime in seconds;
// - a team's day whose finishTime lies before its startTime by more than a
//   night: the running time the viewer derives across midnight is longer
//   than 12 hours.
// Each names the team and the day and says what the viewer shows.
std::vector<std::string> resultWarnings(const std::vector<std::uint8_t>& head);

}  // namespace zk::datafile
