#pragma once
// What the ranking lists hold, apart from how they are drawn: the teams in
// listing order (place 1, 2, ..., n and, within a place, table order), the
// separator before the first listed team without full completion, the
// completion mark and the texts of each line's pieces.
// The line functions read places and points as stored; the compute steps
// bring them up to date first.

#include <string>
#include <vector>

#include "data/competition.h"
#include "text/cp852_text.h"

namespace zk {

// Columns of the team piece: the name, ":" and spaces, cut to this width.
inline constexpr int OverallTeamWidth = 25;
inline constexpr int DayTeamWidth = 21;

struct RankingLine {
    int place = 0;                 // the place number the line carries
    int team = 0;                  // position in the team table
    bool separatorBefore = false;  // day ranking: the separator line stands just before this team
    char mark = 0;                 // day ranking: the byte of "×", "+" or "-"; 0 on the overall ranking
    Cp852Text placePiece;          // " " + place + ". hely: ", 11 columns
    Cp852Text teamPiece;           // 25 (overall) or 21 (day) columns
    Cp852Text pointsPiece;         // pointsText of totalPoints or of the day's dayPoints
    Cp852Text markPiece;           // day ranking: " ", Vétel in 2 columns, mark; empty on the overall ranking
};

// What the overall ranking brings up to date before it lists the teams:
// every day's scores, the totals and the overall places.
void updateOverallRanking(Competition& competition);
// What a day's ranking brings up to date: the day's scores and places.
void updateDayRanking(Competition& competition, int day);

// The steps that bring the competition up to date for a ranking and give
// its lines, for the viewer's lists, the report and the data entry alike:
// the update above, then the lines below.
std::vector<RankingLine> computeOverallRanking(Competition& competition);
std::vector<RankingLine> computeDayRanking(Competition& competition, int day);

// Every team whose overallPlace is 1..teamCount, in listing order.
std::vector<RankingLine> overallRankingLines(const Competition& competition);
// Every team whose dayPlace of the day (1..4) is 1..teamCount, in listing
// order, with the day's marks and the one separator.
std::vector<RankingLine> dayRankingLines(const Competition& competition, int day);

// "×" when disqualified, otherwise "+" with full completion, "-" without.
char completionMark(const DayEntry& entry);

// The line of hyphens that divides the day ranking: 43 columns.
const Cp852Text& rankingSeparator();

Cp852Text placePiece(int place);
Cp852Text teamPiece(const TeamRecord& team, int width);
Cp852Text markPiece(const DayEntry& entry);

}  // namespace zk
