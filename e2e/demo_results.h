#pragma once
// The demo competition (examples/demo.json) as raw results, and the scores
// that follow from them, worked out here on their own: day bests, points per
// dimension, day points, places, totals. The end-to-end tests compare the
// screens with these values, never with the program's own output.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace zk::test::demo {

struct DayResult {
    int runSeconds;
    int tasks;
    int test;
    int capture;
    int vetel;
    int completed;
    int disqualified;
};

struct Team {
    std::string name;
    std::array<DayResult, 4> days;  // days 1..4 at 0..3
    int frameGameResult;
    long double frameGamePoints;  // as stored in the data file
};

// The 15 teams in the order of the team menu. Pók's partial completion on
// day 1 and Yeti's disqualification on day 2 come with a stored place, so
// the sheets keep them; Farkasok and Vadász have a Vétel value other than
// day 3's and so did not complete day 3.
inline const std::vector<Team>& teams() {
    static const std::vector<Team> all = {
        {"Alma", {{{16034, 32, 0, 0, 0, 1, 0}, {15726, 24, 15, 394, 0, 1, 0}, {10538, 36, 13, 0, 3, 1, 0}, {14497, 39, 0, 678, 0, 1, 0}}}, 81, 86.17L},
        {"Álmos", {{{17027, 11, 0, 0, 0, 1, 0}, {19024, 22, 36, 857, 0, 1, 0}, {13249, 17, 42, 0, 3, 1, 0}, {17122, 38, 0, 579, 0, 1, 0}}}, 79, 84.043L},
        {"Farkasok", {{{15966, 15, 0, 0, 0, 1, 0}, {20360, 8, 16, 259, 0, 1, 0}, {15571, 37, 20, 0, 4, 0, 0}, {14805, 28, 0, 477, 0, 1, 0}}}, 71, 75.532L},
        {"Farkas", {{{14820, 22, 0, 0, 0, 1, 0}, {18509, 28, 24, 412, 0, 1, 0}, {14389, 34, 24, 0, 3, 1, 0}, {16931, 34, 0, 601, 0, 1, 0}}}, 30, 31.915L},
        {"Olló", {{{12352, 40, 0, 0, 0, 1, 0}, {19486, 13, 46, 573, 0, 1, 0}, {15060, 36, 26, 0, 3, 1, 0}, {13895, 8, 0, 157, 0, 1, 0}}}, 62, 65.957L},
        {"Óra", {{{12483, 19, 0, 0, 0, 1, 0}, {19486, 13, 46, 573, 0, 1, 0}, {11254, 29, 16, 0, 3, 1, 0}, {16014, 37, 0, 855, 0, 1, 0}}}, 90, 95.745L},
        {"Ökör", {{{16625, 31, 0, 0, 0, 1, 0}, {20266, 28, 38, 514, 0, 1, 0}, {14216, 9, 22, 0, 3, 1, 0}, {17574, 19, 0, 728, 0, 1, 0}}}, 22, 23.404L},
        {"Pók", {{{16563, 15, 0, 0, 0, 0, 0}, {19424, 18, 31, 570, 0, 1, 0}, {14842, 34, 11, 0, 3, 1, 0}, {15960, 16, 0, 878, 0, 1, 0}}}, 54, 57.447L},
        {"SÓLYOM", {{{13401, 35, 0, 0, 0, 1, 0}, {19065, 25, 38, 859, 0, 1, 0}, {10395, 36, 31, 0, 3, 1, 0}, {18540, 18, 0, 134, 0, 1, 0}}}, 94, 100.0L},
        {"Sólyom", {{{12641, 23, 0, 0, 0, 1, 0}, {18149, 18, 50, 425, 0, 1, 0}, {14103, 29, 38, 0, 3, 1, 0}, {15431, 38, 0, 245, 0, 1, 0}}}, 34, 36.17L},
        {"Üstökös", {{{12023, 17, 0, 0, 0, 1, 0}, {17643, 39, 42, 438, 0, 1, 0}, {12197, 28, 41, 0, 3, 1, 0}, {13220, 30, 0, 818, 0, 1, 0}}}, 48, 51.064L},
        {"Xénia", {{{13529, 11, 0, 0, 0, 1, 0}, {20380, 21, 16, 168, 0, 1, 0}, {12263, 21, 14, 0, 3, 1, 0}, {16837, 18, 0, 334, 0, 1, 0}}}, 61, 64.894L},
        {"Yeti", {{{15111, 35, 0, 0, 0, 1, 0}, {16058, 27, 48, 556, 0, 1, 1}, {14693, 9, 37, 0, 3, 1, 0}, {13323, 30, 0, 731, 0, 1, 0}}}, 69, 73.404L},
        {"Vadász", {{{16341, 39, 0, 0, 0, 1, 0}, {16418, 15, 35, 148, 0, 1, 0}, {14039, 26, 35, 0, 2, 0, 0}, {15103, 19, 0, 656, 0, 1, 0}}}, 84, 89.362L},
        {"Zebra", {{{12095, 10, 0, 0, 0, 1, 0}, {17557, 9, 13, 797, 0, 1, 0}, {13208, 23, 17, 0, 3, 1, 0}, {17020, 30, 0, 387, 0, 1, 0}}}, 70, 74.468L},
    };
    return all;
}

// Index into teams() of a name.
inline int indexOf(const std::string& name) {
    const auto& all = teams();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

struct Maxima {
    int time;
    int tasks;
    int test;
    int capture;
};

// Record 0 of the demo: the maxima and Vétel values of days 1..4.
inline constexpr std::array<Maxima, 4> kMaxima = {{{66, 34, 0, 0}, {40, 20, 10, 30}, {50, 25, 25, 0}, {30, 30, 0, 40}}};
inline constexpr std::array<int, 4> kDayVetel = {0, 0, 3, 0};

struct Bests {
    int seconds;
    int tasks;
    int test;
    int capture;
};

struct Points {
    long double time = 0;
    long double tasks = 0;
    long double test = 0;
    long double capture = 0;
    long double day = 0;
    int place = 0;
};

// The reference time: the shortest time of a team with the day's Vétel
// value (every team without a Vétel rule), 48 hours when there is none; the
// other bests are the largest results.
inline Bests bestsOf(int day, int dayVetel) {
    const auto& all = teams();
    const DayResult& first = all[0].days[static_cast<std::size_t>(day - 1)];
    Bests b{dayVetel != 0 || first.runSeconds == 0 ? 172800 : first.runSeconds, first.tasks, first.test, first.capture};
    for (const Team& t : all) {
        const DayResult& r = t.days[static_cast<std::size_t>(day - 1)];
        if (r.runSeconds != 0 && r.runSeconds < b.seconds && (dayVetel == 0 || r.vetel == dayVetel)) {
            b.seconds = r.runSeconds;
        }
        if (r.tasks > b.tasks) b.tasks = r.tasks;
        if (r.test > b.test) b.test = r.test;
        if (r.capture > b.capture) b.capture = r.capture;
    }
    return b;
}

// Every team's points and place on the day: each dimension measured against
// the best and scaled to its maximum, the time also by (Vétel ÷ day's
// Vétel)², everything halved for a partial completion, the day points 0 for
// a disqualified team. Places: the higher Vétel value first on a day with a
// Vétel rule, then more points, then on days 2 and 4 the shorter time.
inline std::vector<Points> scoreDay(int day, const Maxima& m, int dayVetel) {
    const auto& all = teams();
    const Bests b = bestsOf(day, dayVetel);
    std::vector<Points> out(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DayResult& r = all[i].days[static_cast<std::size_t>(day - 1)];
        const long double ratio =
            dayVetel == 0 ? 1.0L : static_cast<long double>(r.vetel) / static_cast<long double>(dayVetel);
        const long double q = ratio * ratio;
        const long double p = r.completed != 0 ? 1.0L : 0.5L;
        Points& pt = out[i];
        if (r.runSeconds != 0) pt.time = static_cast<long double>(m.time) / r.runSeconds * b.seconds * q * p;
        if (b.tasks != 0) pt.tasks = static_cast<long double>(m.tasks) / b.tasks * r.tasks * p;
        if (b.test != 0) pt.test = static_cast<long double>(m.test) / b.test * r.test * p;
        if (b.capture != 0) pt.capture = static_cast<long double>(m.capture) / b.capture * r.capture * p;
        pt.day = r.disqualified != 0 ? 0.0L : pt.time + pt.tasks + pt.test + pt.capture;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DayResult& ri = all[i].days[static_cast<std::size_t>(day - 1)];
        int ahead = 0;
        for (std::size_t j = 0; j < all.size(); ++j) {
            const DayResult& rj = all[j].days[static_cast<std::size_t>(day - 1)];
            if (dayVetel != 0 && rj.vetel != ri.vetel) {
                ahead += rj.vetel > ri.vetel;
            } else if (out[j].day > out[i].day) {
                ++ahead;
            } else if (out[j].day == out[i].day && (day == 2 || day == 4) && rj.runSeconds < ri.runSeconds) {
                ++ahead;
            }
        }
        out[i].place = ahead + 1;
    }
    return out;
}

inline std::vector<Points> scoreDay(int day) {
    return scoreDay(day, kMaxima[static_cast<std::size_t>(day - 1)], kDayVetel[static_cast<std::size_t>(day - 1)]);
}

struct Total {
    long double points;
    int place;
};

// day 1 + day 2 + 1.5 × day 3 + day 4 + 0.5 × the stored frame game points;
// the place from the number of higher totals.
inline std::vector<Total> totals() {
    const auto& all = teams();
    std::array<std::vector<Points>, 4> days = {scoreDay(1), scoreDay(2), scoreDay(3), scoreDay(4)};
    std::vector<Total> out(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        out[i].points = days[0][i].day + days[1][i].day + days[2][i].day * 1.5L + days[3][i].day +
                        all[i].frameGamePoints * 0.5L;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        int ahead = 0;
        for (const Total& other : out) ahead += other.points > out[i].points;
        out[i].place = ahead + 1;
    }
    return out;
}

// Points as the screens print them: three decimals, right-aligned in 7.
inline std::string pointsText(long double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%7.3Lf", value);
    return buffer;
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

}  // namespace zk::test::demo
