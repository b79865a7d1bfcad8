#include "results/ranking_lines.h"

#include <cstddef>
#include <utility>

#include "scoring/day_scores.h"
#include "scoring/overall_scores.h"
#include "scoring/placements.h"
#include "results/number_fields.h"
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

std::vector<RankingLine> computeOverallRanking(Competition& competition) {
    updateOverallRanking(competition);
    return overallRankingLines(competition);
}

std::vector<RankingLine> computeDayRanking(Competition& competition, int day) {
    updateDayRanking(competition, day);
    return dayRankingLines(competition, day);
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
        line.pointsPiece = Cp852Text::fromBytes(pointsText(team.totalPoints));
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
        line.pointsPiece = Cp852Text::fromBytes(pointsText(team.scores[d].dayPoints));
        line.markPiece = markPiece(entry);
        lines.push_back(std::move(line));
    }
    return lines;
}

char completionMark(const DayEntry& entry) {
    constexpr char disqualified = "×"_cp852[0];
    if (entry.disqualified != 0) return disqualified;
    return entry.completed != 0 ? '+' : '-';
}

const Cp852Text& rankingSeparator() {
    static const Cp852Text separator = Cp852Text::fromBytes(" " + std::string(42, '-'));
    return separator;
}

// " " + place + ". hely: ", with one more space before a one-digit place:
// 11 columns either way.
Cp852Text placePiece(int place) {
    std::string piece = place < 10 ? "  " : " ";
    return Cp852Text::fromBytes(piece + std::to_string(place) + ". hely: ");
}

Cp852Text teamPiece(const TeamRecord& team, int width) {
    Cp852Text piece = team.teamName.text() + ":"_cp852;
    piece.resize(static_cast<std::size_t>(width));
    return piece;
}

// " ", the Vétel value right-aligned in two columns ("**" from 100 up, so
// that the line keeps its 43 columns), the completion mark.
Cp852Text markPiece(const DayEntry& entry) {
    constexpr std::size_t width = fields::RankingVetel;
    std::string vetel = fitToField(std::to_string(entry.vetel), width);
    if (vetel.size() < width) vetel.insert(0, width - vetel.size(), ' ');
    return Cp852Text::fromBytes(" " + vetel + completionMark(entry));
}

}  // namespace zk
