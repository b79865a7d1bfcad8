#include "report/text_report.h"

#include <array>
#include <string>
#include <vector>

#include "report/day_status.h"
#include "text/cp852_text.h"
#include "values/number_texts.h"

namespace zk::report {
namespace {

std::string hu(Cp852View text) { return std::string(text.bytes()); }

// Columns of the ranking tables (0-based): place, team, points, and on the
// day ranking the Vétel value and the mark.
constexpr std::size_t kPlaceWidth = 4;
constexpr std::size_t kNameColumn = 6;
constexpr std::size_t kNameWidth = 20;  // the capacity of a team name
constexpr std::size_t kPointsColumn = 28;
constexpr std::size_t kPointsWidth = 7;
constexpr std::size_t kVetelColumn = 37;
constexpr std::size_t kVetelWidth = 5;
constexpr std::size_t kMarkColumn = 44;
constexpr std::size_t kDayTableWidth = 47;

// The overall ranking's further columns: the day points of days 1..4, the
// frame game points (under its 10-letter heading) and the total, 79
// columns in all.
constexpr std::size_t kDayColumns[] = {0, 28, 36, 44, 52};
constexpr std::size_t kFrameGameColumn = 60;
constexpr std::size_t kFrameGameWidth = 10;
constexpr std::size_t kTotalColumn = 71;
constexpr std::size_t kTotalWidth = 8;

// Columns of the team sheet.
constexpr std::size_t kItemLabelColumn = 8;
constexpr std::size_t kBroughtColumn = 20;
constexpr std::size_t kWeightColumn = 29;
constexpr std::size_t kWeightedColumn = 38;
constexpr std::size_t kMaximumColumn = 47;

std::string placeText(int place) { return padLeft(std::to_string(place) + ".", kPlaceWidth); }

std::string rankingLine(const RankingRow& row) {
    std::string line = placeText(row.place);
    placeAt(line, kNameColumn, padRight(row.name, kNameWidth));
    placeAt(line, kPointsColumn, row.points);
    return line;
}

void writeTextHeader(LineSink& out, const Competition& competition) {
    out.line(hu("Zerkam 15 kiértékelés"_cp852));
    std::string terrain = hu("Terep:"_cp852);
    placeAt(terrain, 8, competition.terrain.view());
    out.line(terrain);
    for (int d = 1; d <= Days; ++d) {
        std::string line = d == 1 ? hu("Napok:"_cp852) : std::string();
        placeAt(line, 8, std::to_string(d) + ". " + dayName(competition, d));
        out.line(line);
    }
}

// A day not run yet has no points in the overall ranking, only a dash.
void writeTextOverallRanking(LineSink& out, const std::vector<RankingRow>& rows, const std::array<bool, Days + 1>& run) {
    out.line(hu("Főösszesítő"_cp852));
    out.blank();
    std::string heading = hu("Hely"_cp852);
    placeAt(heading, kNameColumn, hu("Csapat"_cp852));
    for (int d = 1; d <= Days; ++d) {
        placeAt(heading, kDayColumns[d], padLeft(std::to_string(d) + hu(". nap"_cp852), kPointsWidth));
    }
    placeAt(heading, kFrameGameColumn, padLeft(hu("Keretjáték"_cp852), kFrameGameWidth));
    placeAt(heading, kTotalColumn, padLeft(hu("Összesen"_cp852), kTotalWidth));
    out.line(heading);
    for (const RankingRow& row : rows) {
        std::string line = placeText(row.place);
        placeAt(line, kNameColumn, padRight(row.name, kNameWidth));
        for (int d = 1; d <= Days; ++d) {
            const auto day = static_cast<std::size_t>(d);
            placeAt(line, kDayColumns[d], run[day] ? row.dayPoints[day] : padLeft(notRunDayCell(), kPointsWidth));
        }
        placeAt(line, kFrameGameColumn, padLeft(row.frameGame, kFrameGameWidth));
        placeAt(line, kTotalColumn, padLeft(row.points, kTotalWidth));
        out.line(line);
    }
    out.blank();
    out.line(overallWeightsText());
}

void writeTextDayRanking(LineSink& out, int day, int dayVetel, const std::vector<RankingRow>& rows, bool run) {
    out.line(std::to_string(day) + hu(". nap (összesítő)"_cp852));
    out.blank();
    if (!run) {
        out.line(notRunDayText());
        return;
    }
    std::string heading = hu("Hely"_cp852);
    placeAt(heading, kNameColumn, hu("Csapat"_cp852));
    placeAt(heading, kPointsColumn, padLeft(hu("Pont"_cp852), kPointsWidth));
    placeAt(heading, kVetelColumn, hu("Vétel"_cp852));
    placeAt(heading, kMarkColumn, hu("Jel"_cp852));
    out.line(heading);
    // Above the first team the dividing line would divide nothing.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const RankingRow& row = rows[k];
        if (row.separatorBefore && k > 0) out.line(std::string(kDayTableWidth, '-'));
        std::string line = rankingLine(row);
        placeAt(line, kVetelColumn, padLeft(std::to_string(row.vetel), kVetelWidth));
        placeAt(line, kMarkColumn, std::string(1, row.mark));
        out.line(line);
    }
    out.blank();
    out.line(hu("Jel: × kizárva (Disco), + teljes táv, - résztáv"_cp852));
    for (const std::string& line : dayOrderText(day, dayVetel)) out.line(line);
}

void writeTextTeamSheet(LineSink& out, const TeamSheet& sheet) {
    out.line(sheet.name + hu(" (összesítő)"_cp852));
    out.blank();
    std::string heading;
    placeAt(heading, kBroughtColumn, hu("Hozott:"_cp852));
    placeAt(heading, kWeightColumn, hu("Súly:"_cp852));
    placeAt(heading, kWeightedColumn, hu("Pont:"_cp852));
    placeAt(heading, kMaximumColumn, hu("Max:"_cp852));
    out.line(heading);

    for (std::size_t k = 0; k < sheet.items.size(); ++k) {
        const TeamSheetItem& item = sheet.items[k];
        std::string line;
        if (k == 0 || sheet.items[k - 1].day != item.day) {
            // The days stand apart, as on the sheet.
            out.blank();
            if (item.day != 0) line = std::to_string(item.day) + hu(". nap"_cp852);
        }
        placeAt(line, kItemLabelColumn, item.label);
        placeAt(line, kBroughtColumn, item.brought);
        placeAt(line, kWeightColumn, "* " + item.weight + " =");
        placeAt(line, kWeightedColumn, item.weighted);
        placeAt(line, kMaximumColumn, item.maximum);
        out.line(line);
        const bool lastOfDay = k + 1 == sheet.items.size() || sheet.items[k + 1].day != item.day;
        if (lastOfDay && item.day != 0 && sheet.disqualified[static_cast<std::size_t>(item.day)]) {
            std::string note;
            placeAt(note, kItemLabelColumn, hu("Kizárva:"_cp852));
            placeAt(note, kBroughtColumn, disqualifiedDayText());
            out.line(note);
        }
    }

    out.blank();
    std::string total;
    placeAt(total, kItemLabelColumn, hu("Összesen:"_cp852));
    placeAt(total, kBroughtColumn, "(" + std::to_string(sheet.place) + hu(". helyezés)"_cp852));
    placeAt(total, kWeightedColumn, sheet.total);
    placeAt(total, kMaximumColumn, "500.0");
    out.line(total);
    std::string fifth;
    placeAt(fifth, kWeightedColumn, sheet.fifth);
    placeAt(fifth, kMaximumColumn, "100.0");
    out.line(fifth);
}

class TextWriter final : public ReportWriter {
public:
    void begin(LineSink& out, const Competition& competition, const PageInfo&) override {
        writeTextHeader(out, competition);
        for (int d = 1; d <= Days; ++d) dayVetel_[static_cast<std::size_t>(d)] = competition.dayVetel[static_cast<std::size_t>(d)];
        run_ = daysRun(competition);
    }
    void list(LineSink& out, int list, const std::vector<RankingRow>& rows) override {
        out.blank();
        if (list == OverallList) {
            writeTextOverallRanking(out, rows, run_);
        } else {
            writeTextDayRanking(out, list, dayVetel_[static_cast<std::size_t>(list)], rows,
                                run_[static_cast<std::size_t>(list)]);
        }
    }
    void teamSheet(LineSink& out, const TeamSheet& sheet) override {
        out.blank();
        writeTextTeamSheet(out, sheet);
    }
    void end(LineSink&) override {}

private:
    std::array<int, Days + 1> dayVetel_{};
    std::array<bool, Days + 1> run_{};
};

}  // namespace

std::string notRunDayText() { return hu("Még nincs eredmény"_cp852); }

std::string notRunDayCell() { return "-"; }

std::string disqualifiedDayText() { return hu("a nap pontja 0, tételei nem számítanak"_cp852); }

std::string overallWeightsText() {
    return hu("Összesen = 1. nap + 2. nap + 1.5 × 3. nap + 4. nap + 0.5 × keretjáték"_cp852);
}

std::vector<std::string> dayOrderText(int day, int dayVetel) {
    std::vector<std::string> lines;
    if (dayVetel != 0) {
        lines.push_back(hu("Sorrend: előbb a nagyobb Vétel (a nap Vétele: "_cp852) + std::to_string(dayVetel) +
                        hu("), azon belül a több pont."_cp852));
    } else {
        lines.push_back(hu("Sorrend: a több pont."_cp852));
    }
    if (day == 2 || day == 4) lines.push_back(hu("Egyenlő pontnál a rövidebb menetidő van előbb."_cp852));
    lines.push_back(hu("Résztávon a nap minden pontja a felére csökken, kizárva a napi pont 0,"_cp852));
    lines.push_back(dayVetel != 0 ? hu("így azonos Vételen belül hátrébb állnak. A vonal az első résztávos előtt áll."_cp852)
                                  : hu("így ők hátrébb állnak. A vonal az első résztávos csapat előtt áll."_cp852));
    return lines;
}

std::string dayName(const Competition& competition, int day) { return trimSpaces(competition.dayNames[day].bytes()); }

std::unique_ptr<ReportWriter> makeTextWriter() { return std::make_unique<TextWriter>(); }

}  // namespace zk::report
