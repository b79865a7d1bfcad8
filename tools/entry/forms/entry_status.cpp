/*
 * Builds the texts of row 25 in CP852, where a character is one byte, so that the sizes taken here
 * count screen columns. A save's line is made in two steps: a function for the kind of save words
 * what was written, and savedLine puts the time in front of it. The rows for forms and menus join
 * a left part to a right part, and it is the left one that gives way when both do not fit in
 * RowWidth.
 */
#include "entry/forms/entry_status.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace zk::entry {

namespace {

constexpr std::size_t RowWidth = 78;

}  // namespace

std::string timeOfDayText(std::time_t moment) {
    std::tm parts{};
#ifdef _WIN32
    // The Windows function takes the result first and the moment second, the POSIX one the other
    // way round.
    localtime_s(&parts, &moment);
#else
    localtime_r(&moment, &parts);
#endif
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string localTimeOfDay() { return timeOfDayText(std::time(nullptr)); }

Cp852View entryStatusLine() { return "Zerkam 15 adatbevitel"_cp852; }

Cp852Text savedDay(Cp852View teamName, int day) {
    return Cp852Text(teamName) + Cp852Text::fromBytes(", " + std::to_string(day) + ". nap");
}

Cp852Text savedRoster(Cp852View teamName) { return Cp852Text(teamName) + ", névsor"_cp852; }

Cp852Text savedNewTeam(Cp852View teamName) { return Cp852Text(teamName) + ", új csapat"_cp852; }

Cp852Text savedDeletion(Cp852View teamName) { return Cp852Text(teamName) + " törölve"_cp852; }

Cp852View savedBasicData() { return "alapadatok"_cp852; }

Cp852Text savedLine(const std::string& timeOfDay, Cp852View what) {
    return "Mentve "_cp852 + Cp852Text::fromBytes(timeOfDay) + " - "_cp852 + Cp852Text(what);
}

Cp852View formKeys(bool readOnly) {
    if (readOnly) return "Csak olvasás  Enter/Tab: következő  Shift-Tab/Fel: előző  Esc: bezárás"_cp852;
    return "Enter/Tab: következő  Shift-Tab/Fel: előző  F2: mentés  Esc: bezárás"_cp852;
}

Cp852Text formStatusRow(bool readOnly, int otherStations, bool teamRemoved) {
    if (otherStations <= 0 && !teamRemoved) return Cp852Text(formKeys(readOnly));
    // The keys in short, to leave room for what the others did.
    const Cp852View keys = readOnly ? "Csak olvasás  Enter/Tab/Fel: mezők  Esc: bezárás"_cp852
                                    : "Enter/Tab/Fel: mezők  F2: mentés  Esc: bezárás"_cp852;
    // A removed team outweighs the count: the number of stations is then not told at all.
    const Cp852Text note = teamRemoved ? Cp852Text("Másik gép törölte a csapatot"_cp852)
                                       : Cp852Text::fromBytes(std::to_string(otherStations)) +
                                             " másik gép mentett azóta"_cp852;
    Cp852Text row(keys);
    // Brings the keys to the columns the note leaves, so the note ends at the right edge: "2 másik
    // gép mentett azóta" has 25 characters, which leaves 53 for the keys.
    row.resize(RowWidth - std::min(RowWidth, note.size()));
    row += note;
    return row;
}

Cp852View teamsMenuKeys() { return "Ins: új csapat  Del: törlés"_cp852; }

Cp852Text menuStatusRow(Cp852View status, Cp852View keys) {
    // Two columns more than the keys need are held back, so a cut status never touches them: 27
    // characters of keys leave 49 for the status, and the row is then filled to 51 before the keys
    // follow.
    const std::size_t room = keys.empty() ? RowWidth : RowWidth - std::min(RowWidth, keys.size() + 2);
    Cp852Text row(status.substr(0, room));
    row.resize(RowWidth - keys.size());
    row += Cp852Text(keys);
    return row;
}

}  // namespace zk::entry
