#pragma once
// The demo competition's results as the end-to-end tests expect them on the
// screens: the day rankings, the overall ranking and the overall sheets read
// from the golden reports of zerkam15-report (tests/report/golden/reports/
// demo/, checked by the report's own tests and made once); the raw counts
// and the values that they do not hold (a day sheet's points per dimension, a
// ranking under other maxima) are worked out by hand beside the checks that
// use them. Nothing here scores.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zk::test::demo {

// The CSV files of the golden reports: the fields of each line (none holds
// a comma or a quote; lines end with CR LF), empty lines as empty records.
inline std::vector<std::vector<std::string>> goldenCsv(const std::string& file) {
    const std::string path = ZK_SOURCE_DIR "/tests/report/golden/reports/demo/" + file;
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> records;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> fields;
        if (!line.empty()) {
            std::stringstream parts(line);
            std::string field;
            while (std::getline(parts, field, ',')) fields.push_back(field);
            if (line.back() == ',') fields.emplace_back();
        }
        records.push_back(std::move(fields));
    }
    return records;
}

// Points as the screens print them: right-aligned in 7.
inline std::string pointsText(const std::string& decimals) {
    return std::string(decimals.size() < 7 ? 7 - decimals.size() : 0, ' ') + decimals;
}

// A count right-aligned in `width` columns.
inline std::string rightAligned(long value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// Seconds as hh:mm:ss.
inline std::string clockText(int seconds) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

// A line of a day ranking in the order listed: the separator before the
// first team without full completion, or a team with its place, points
// (three decimals), Vétel value and mark (+ completed, - not, × disqualified).
struct RankingLine {
    bool separator = false;
    int place = 0;
    std::string name;
    std::string points;
    int vetel = 0;
    std::string mark;
};

inline RankingLine separatorLine() {
    RankingLine line;
    line.separator = true;
    return line;
}

// Day `day`'s ranking from the golden rankings.csv: its sections after the
// overall one have the columns Nap,Hely,Csapat,Pont,Vétel,Jel,Vonal előtte.
inline std::vector<RankingLine> dayRanking(int day) {
    std::vector<RankingLine> lines;
    for (const auto& f : goldenCsv("rankings.csv")) {
        if (f.size() != 7 || f[0] != std::to_string(day)) continue;
        if (f[6] == "1") lines.push_back(separatorLine());
        lines.push_back({false, std::stoi(f[1]), f[2], f[3], std::stoi(f[4]), f[5]});
    }
    if (lines.empty()) throw std::runtime_error("no ranking of day " + std::to_string(day) + " in rankings.csv");
    return lines;
}

struct OverallLine {
    int place;
    std::string name;
    std::string points;
};

// The overall ranking, the first section of rankings.csv (Hely,Csapat,Pont).
inline std::vector<OverallLine> overallRanking() {
    std::vector<OverallLine> lines;
    const auto records = goldenCsv("rankings.csv");
    for (std::size_t i = 1; i < records.size() && !records[i].empty(); ++i) {
        const auto& f = records[i];
        lines.push_back({std::stoi(f.at(0)), f.at(1), f.at(2)});
    }
    return lines;
}

// A team's overall sheet from its golden team-NN.csv (Csapat,Nap,Tétel,
// Hozott,Súly,Pont,Max): the items in order, then the total, the total ÷ 5
// and the place.
struct OverallItem {
    std::string day;    // "1" to "4", empty for the frame game
    std::string label;  // "Menetidő", "Keretjáték", ...
    std::string brought, weight, points, maximum;
};
struct OverallSheet {
    std::vector<OverallItem> items;
    std::string total, fifth;
    int place = 0;
};

inline OverallSheet overallSheet(const std::string& file) {
    OverallSheet sheet;
    const auto records = goldenCsv(file);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& f = records[i];
        if (f.size() != 7) continue;
        if (f[2] == "Összesen") {
            sheet.total = f[5];
        } else if (f[2] == "Összesen ÷ 5") {
            sheet.fifth = f[5];
        } else if (f[2] == "Helyezés") {
            sheet.place = std::stoi(f[5]);
        } else {
            sheet.items.push_back({f[1], f[2], f[3], f[4], f[5], f[6]});
        }
    }
    return sheet;
}

// The items the viewer's overall sheet has lines for, in its order: the
// report's sheet has every dimension of every day, the viewer's not the
// test of any day, the point capture of days 1 and 3 and the running time
// of day 2, and it shows day 2's and day 4's point capture before their
// tasks.
inline std::vector<OverallItem> viewerItems(const OverallSheet& sheet) {
    static const std::pair<const char*, const char*> shown[] = {
        {"1", "Menetidő"},  {"1", "Feladatok"}, {"2", "Pontfogás"}, {"2", "Feladatok"}, {"3", "Menetidő"},
        {"3", "Feladatok"}, {"4", "Menetidő"},  {"4", "Pontfogás"}, {"4", "Feladatok"}, {"", "Keretjáték"},
    };
    std::vector<OverallItem> items;
    for (const auto& [day, label] : shown) {
        for (const OverallItem& item : sheet.items) {
            if (item.day == day && item.label == label) items.push_back(item);
        }
    }
    return items;
}

// Places and points of the demo worked out by hand from its raw results
// (examples/demo.json, which makes examples/15korvex.dat) with the scoring
// rules, not read from the golden reports: the golden reports are made by
// the program, so a scoring fault followed by making them again would pass
// every check that reads them; it cannot pass these. Day 0 is the overall
// ranking.
//
// The overall total is day 1 + day 2 + 1.5 × day 3 + day 4 + half the
// frame game points stored in the file. Üstökös: 80.4500 + 79.3507 +
// 1.5 × 85.9366 + 90.3434 + 51.064 / 2 = 404.581, ahead of SÓLYOM
// (88.9633 + 83.4150 + 1.5 × 92.7767 + 41.3425 + 100 / 2 = 402.886) and
// Óra (79.7179 + 68.1599 + 1.5 × 75.3020 + 92.1795 + 95.745 / 2 = 400.883);
// Farkasok, last, 62.4505 + 47.2438 + 1.5 × 48.1229 + 70.0579 + 75.532 / 2
// = 289.703. Day 3 has the Vétel rule 3: Farkasok, the one team with the
// Vétel value 4, is first with 48.123 points (it ran part of the distance,
// which halves them), ahead of SÓLYOM's 92.777 with the day's Vétel value.
// On day 2 Olló and Óra have the same
// 68.160 points and the same running time and share the 8th place.
struct HandWorkedPlace {
    int day;  // 1..4, 0 for the overall ranking
    int place;
    const char* name;
    const char* points;  // as the reports print them, three decimals
};

inline const std::vector<HandWorkedPlace>& handWorkedPlaces() {
    static const std::vector<HandWorkedPlace> places = {
        {0, 1, "Üstökös", "404.581"}, {0, 2, "SÓLYOM", "402.886"}, {0, 3, "Óra", "400.883"},
        {0, 15, "Farkasok", "289.703"}, {3, 1, "Farkasok", "48.123"}, {3, 2, "SÓLYOM", "92.777"},
        {2, 8, "Olló", "68.160"},     {2, 8, "Óra", "68.160"},
    };
    return places;
}

}  // namespace zk::test::demo
