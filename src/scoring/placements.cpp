#include <cstdint>

#include "scoring/placements.h"

namespace zk {

namespace {

// Whether team j is ahead of team i on the day.
bool aheadOnDay(const Competition& competition, const TeamRecord& j, const TeamRecord& i, int day) {
    const DayEntry& je = j.days[day];
    const DayEntry& ie = i.days[day];
    if (competition.dayVetel[day] != 0 && je.vetel != ie.vetel) {
        // On a day with a Vétel rule the higher Vétel value outranks the points.
        return je.vetel > ie.vetel;
    }
    const long double jp = j.scores[day].dayPoints.value();
    const long double ip = i.scores[day].dayPoints.value();
    if (jp > ip) return true;
    if (jp == ip && (day == 2 || day == 4)) {
        // A team without a time (0) wins this comparison.
        return static_cast<std::uint32_t>(je.runSeconds) < static_cast<std::uint32_t>(ie.runSeconds);
    }
    return false;
}

}  // namespace

void computeDayPlace(Competition& competition, int team, int day) {
    const TeamRecord& record = competition.teams[team];
    int ahead = 0;
    for (int j = 1; j <= competition.teamCount; ++j) {
        if (aheadOnDay(competition, competition.teams[j], record, day)) ++ahead;
    }
    competition.teams[team].days[day].dayPlace = static_cast<std::uint8_t>(ahead + 1);
}

void computeDayPlaces(Competition& competition, int day) {
    for (int i = 1; i <= competition.teamCount; ++i) computeDayPlace(competition, i, day);
}

void computeOverallPlace(Competition& competition, int team) {
    const long double total = competition.teams[team].totalPoints.value();
    int ahead = 0;
    for (int j = 1; j <= competition.teamCount; ++j) {
        if (competition.teams[j].totalPoints.value() > total) ++ahead;
    }
    competition.teams[team].overallPlace = static_cast<std::uint8_t>(ahead + 1);
}

void computeOverallPlaces(Competition& competition) {
    for (int i = 1; i <= competition.teamCount; ++i) computeOverallPlace(competition, i);
}

}  // namespace zk
