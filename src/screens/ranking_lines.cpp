#include "screens/ranking_lines.h"

#include <cstddef>
#include <utility>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "text/cp852.h"
#include "values/number_texts.h"

namespace zk {

namespace {

// Table positions in listing order: for p = 1 to n, every team whose place is
// p, in table order. Teams sharing a place are listed under it, and the
// numbers they skip are not listed.
template <typename PlaceOf>
std::vector<int> listingOrder(const Competition& competition, PlaceOf placeOf) {
    std::vector<int> order;
    const int n = competition.teamCount;
    for (int place = 1; place <= n; ++place) {
        for (int i = 1; i <= n; ++i) {
            if (placeOf(competition.teams[static_cast<std::size_t>(i)]) == place) order.push_back(i);
        }
    }
    return order;
}

}  // namespace

void updateOverallRanking(Competition& competition) {
    for (int day = 1; day <= Days; ++day) computeDay(competition, day);
    computeTotals(competition);
    computeOverallPlaces(competition);
}

void updateDayRanking(Competition& competition, int day) {
    computeDay(competition, day);
    computeDayPlaces(competition, day);
}

std::vector<RankingLine> overallRankingLines(const Competition& competition) {
    std::vector<RankingLine> lines;
    for (int i : listingOrder(competition, [](const TeamRecord& team) { return static_cast<int>(team.overallPlace); })) {
        const TeamRecord& team = competition.teams[static_cast<std::size_t>(i)];
        RankingLine line;
        line.place = team.overallPlace;
        line.team = i;
        line.placePiece = placePiece(line.place);
        line.teamPiece = teamPiece(team, OverallTeamWidth);
        line.pointsPiece = pointsText(team.totalPoints);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<RankingLine> dayRankingLines(const Competition& competition, int day) {
    const auto d = static_cast<std::size_t>(day);
    std::vector<RankingLine> lines;
    // The list is divided once, before the first listed team without full
    // completion; teams after it keep their own marks.
    bool separatorPending = true;
    for (int i : listingOrder(competition, [d](const TeamRecord& team) { return static_cast<int>(team.days[d].dayPlace); })) {
        const TeamRecord& team = competition.teams[static_cast<std::size_t>(i)];
        const DayEntry& entry = team.days[d];
        RankingLine line;
        line.place = entry.dayPlace;
        line.team = i;
        if (entry.completed == 0 && separatorPending) {
            line.separatorBefore = true;
            separatorPending = false;
        }
        line.mark = completionMark(entry);
        line.placePiece = placePiece(line.place);
        line.teamPiece = teamPiece(team, DayTeamWidth);
        line.pointsPiece = pointsText(team.scores[d].dayPoints);
        line.markPiece = markPiece(entry);
        lines.push_back(std::move(line));
    }
    return lines;
}

char completionMark(const DayEntry& entry) {
    static const char disqualified = cp852::fromUtf8("×").front();
    if (entry.disqualified != 0) return disqualified;
    return entry.completed != 0 ? '+' : '-';
}

const std::string& rankingSeparator() {
    static const std::string separator = " " + std::string(42, '-');
    return separator;
}

// " " + place + ". hely: ", with one more space before a one-digit place:
// 11 columns either way.
std::string placePiece(int place) {
    std::string piece = place < 10 ? "  " : " ";
    return piece + std::to_string(place) + ". hely: ";
}

std::string teamPiece(const TeamRecord& team, int width) {
    std::string piece = team.teamName.str() + ":" + std::string(static_cast<std::size_t>(width), ' ');
    piece.resize(static_cast<std::size_t>(width));
    return piece;
}

// " ", the Vétel value right-aligned in two columns, the completion mark.
std::string markPiece(const DayEntry& entry) {
    std::string vetel = std::to_string(entry.vetel);
    if (vetel.size() < 2) vetel.insert(0, 2 - vetel.size(), ' ');
    return " " + vetel + completionMark(entry);
}

}  // namespace zk
