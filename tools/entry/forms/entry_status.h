#pragma once
// What row 25 says in the entry program: its own status line, the line a
// save leaves there ("Mentve 10:42:05 - Zebra, 2. nap"), the keys a form and
// a menu take, each within the row's 78 characters. The time of a save is
// the entry program's clock's (EntryClock), so that tests give their own.

#include <ctime>
#include <functional>
#include <string>

#include "text/cp852_text.h"

namespace zk::entry {

// The time of day as "HH:MM:SS".
using EntryClock = std::function<std::string()>;
// The computer's local time.
std::string localTimeOfDay();
// A moment as "HH:MM:SS" in local time.
std::string timeOfDayText(std::time_t moment);

// Row 25 under the menus while nothing was saved yet.
Cp852View entryStatusLine();

// What a save wrote, for savedLine.
Cp852Text savedDay(Cp852View teamName, int day);       // "Zebra, 2. nap"
Cp852Text savedRoster(Cp852View teamName);             // "Zebra, névsor"
Cp852Text savedNewTeam(Cp852View teamName);            // "Zebra, új csapat"
Cp852Text savedDeletion(Cp852View teamName);           // "Zebra törölve"
Cp852View savedBasicData();                            // "alapadatok"
// "Mentve HH:MM:SS - " and what was saved.
Cp852Text savedLine(const std::string& timeOfDay, Cp852View what);

// The keys of a form; a read-only one says so and offers no F2.
Cp852View formKeys(bool readOnly);
// Row 25 of a form: its keys, and at the right end how many other stations
// have saved since this program read the file (none: the keys alone), or
// that another one removed the form's team.
Cp852Text formStatusRow(bool readOnly, int otherStations, bool teamRemoved = false);
// The keys the teams' menu under "csapatok" takes beside Enter and Esc.
Cp852View teamsMenuKeys();
// Row 25 under a menu: the status at the left, the menu's keys (may be
// empty) at the right end, the status cut where both do not fit.
Cp852Text menuStatusRow(Cp852View status, Cp852View keys);

}  // namespace zk::entry
