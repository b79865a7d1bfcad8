// The six screens of zerkam15, opened from the menus on the demo competition
// in a real terminal as a user opens them: the team day sheet of each day
// with its warnings, the day and overall rankings, a team's overall sheet,
// the roster and the basic data screen, and how the corrections of the last
// two show on the screens opened after them. Expected values come from the
// demo's raw results (demo_results.h) and, where a value is easy to follow,
// from a worked-out figure written beside the check.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "demo_results.h"
#include "screen_checks.h"
#include "support/tmux_session.h"

namespace zk::test {
namespace {

using Millis = TmuxSession::Millis;
using demo::pointsText;
using demo::rightAligned;

struct Scheme {
    int foreground;
    int background;
};
constexpr Scheme kPlain{DarkGrey, Black};
constexpr Scheme kActive{Yellow, LightGrey};
constexpr Scheme kHeading{White, Black};
constexpr Scheme kValue{DarkGrey, LightGrey};
constexpr Scheme kAlert{LightRed, Black};
constexpr Scheme kHighlight{Yellow, Black};

void expectText(const Grid& g, int column, int row, const std::string& text, Scheme s) {
    expectRun(g, column, row, text, s.foreground, s.background);
}

void expectBlank(const Grid& g, int column, int row, int length) {
    EXPECT_EQ(textAt(g, column, row, length), std::string(static_cast<std::size_t>(length), ' '))
        << "blank at " << column << "," << row;
}

// A screen's window; positions on it are offsets from its top-left corner.
struct Window {
    int x1, y1, x2, y2;
    int column(int x) const { return x1 + x; }
    int row(int y) const { return y1 + y; }
    // The title with its two blanks starts at x1 + dw div 2 - length div 2.
    int titleColumn(const std::string& title) const { return x1 + (x2 - x1) / 2 - (utf8Length(title) + 2) / 2; }
};
constexpr Window kResults{33, 2, 78, 23};  // sheets and rankings
constexpr Window kUpper{33, 2, 78, 13};    // roster, basic data window 1
constexpr Window kLower{33, 14, 78, 23};   // basic data window 2

void expectWindow(const Grid& g, const Window& w, const std::string& title) {
    const int start = w.titleColumn(title);
    expectFrame(g, w.x1, w.y1, w.x2, w.y2, start, utf8Length(title) + 2);
    expectText(g, start, w.y1, " " + title + " ", kHeading);
}

void expectWindowGone(const Grid& g, const Window& w) {
    for (int row = w.y1; row <= w.y2; ++row) expectBlank(g, w.x1, row, w.x2 - w.x1 + 1);
}

// A field: the label and one blank in Plain, the value area right after.
void expectField(const Grid& g, const Window& w, int x, int y, const std::string& label, const std::string& value,
                 Scheme valueScheme = kValue) {
    expectText(g, w.column(x), w.row(y), label + " ", kPlain);
    expectText(g, w.column(x) + utf8Length(label) + 1, w.row(y), value, valueScheme);
}

// ---- The team day sheet ----

struct SheetTimes {
    std::string start, finish, wait, run;
};

// One dimension row: own count, best, points and " (max)" ending on 43.
void expectDimensionRow(const Grid& g, int y, const std::string& label, long own, long best, long double points,
                        int maximum) {
    expectField(g, kResults, 2, y, label, rightAligned(own, 8));
    expectField(g, kResults, 21, y, "", rightAligned(best, 8));
    expectField(g, kResults, 30, y, "", pointsText(points));
    const std::string t = std::to_string(maximum);
    expectText(g, kResults.column(41 - static_cast<int>(t.size())), kResults.row(y), " (" + t + ")", kPlain);
}

void expectNoRow(const Grid& g, int y) { expectBlank(g, kResults.column(1), kResults.row(y), 44); }

// The whole sheet of team `name` on `day` as drawn before the final key;
// `shownName` is the name in the title. The sheet's own team decides its
// points; every other value comes from the day's raw results.
void expectDaySheet(const Grid& g, const std::string& shownName, const std::string& name, int day,
                    const SheetTimes& times, const std::string& completed, const std::string& disqualified) {
    const auto d = static_cast<std::size_t>(day - 1);
    const int i = demo::indexOf(name);
    ASSERT_GE(i, 0) << name;
    const demo::DayResult& r = demo::teams()[static_cast<std::size_t>(i)].days[d];
    const demo::Maxima& m = demo::kMaxima[d];
    const demo::Bests b = demo::bestsOf(day, demo::kDayVetel[d]);
    const demo::Points p = demo::scoreDay(day)[static_cast<std::size_t>(i)];

    expectWindow(g, kResults, shownName + " (" + std::to_string(day) + ". nap)");
    expectField(g, kResults, 2, 2, "Rajtidő:  ", times.start);
    expectField(g, kResults, 2, 3, "Célidő:   ", times.finish);
    expectField(g, kResults, 2, 4, "Várakozás:", times.wait);
    // The hint beside the finish time is gone again.
    expectBlank(g, kResults.column(22), kResults.row(3), 8);
    expectField(g, kResults, 30, 2, "Vétel:   ", rightAligned(r.vetel, 3));
    expectField(g, kResults, 30, 3, "Teljesítés:", completed);
    expectField(g, kResults, 30, 4, "Disco:     ", disqualified);
    expectText(g, kResults.column(13), kResults.row(6), "Saját:   Legjobb: Pont:    Max:", kPlain);
    expectField(g, kResults, 2, 7, "Menetidő: ", times.run);

    if (m.time > 0) {
        expectField(g, kResults, 21, 7, "", demo::clockText(b.seconds));
        expectDimensionRow(g, 9, "Menet:    ", r.runSeconds, b.seconds, p.time, m.time);
    } else {
        expectBlank(g, kResults.column(21), kResults.row(7), 9);
        expectNoRow(g, 9);
    }
    if (m.capture != 0) {
        expectDimensionRow(g, 11, "Pontfogás:", r.capture, b.capture, p.capture, m.capture);
    } else {
        expectNoRow(g, 11);
    }
    if (m.tasks != 0) {
        expectDimensionRow(g, 13, "Feladatok:", r.tasks, b.tasks, p.tasks, m.tasks);
    } else {
        expectNoRow(g, 13);
    }
    if (m.test != 0) {
        expectDimensionRow(g, 15, "Teszt:    ", r.test, b.test, p.test, m.test);
    } else {
        expectNoRow(g, 15);
    }

    expectText(g, kResults.column(2), kResults.row(17), "Összesen:", kPlain);
    expectText(g, kResults.column(16), kResults.row(17), "(" + std::to_string(p.place) + ". helyezés)", kHighlight);
    expectField(g, kResults, 30, 17, "", pointsText(p.day));
    expectText(g, kResults.column(39), kResults.row(17), "(100)", kPlain);

    if (day == 4) {
        int best = 0;
        for (const demo::Team& t : demo::teams()) best = std::max(best, t.frameGameResult);
        const int result = demo::teams()[static_cast<std::size_t>(i)].frameGameResult;
        expectField(g, kResults, 2, 19, "Keretjáték: ", rightAligned(result, 6));
        expectField(g, kResults, 21, 19, "", rightAligned(best, 8));
        expectField(g, kResults, 30, 19, "", pointsText(100.0L * result / best));
        expectBlank(g, kResults.column(38), kResults.row(19), 6);  // no maximum
    } else {
        expectNoRow(g, 19);
    }
}

// ---- The rankings ----

// The day ranking's lines, by the listing rule: places 1..n, teams of one
// place in table order, the separator before the first team listed without
// full completion.
struct Line {
    bool separator;
    std::size_t team;
};

std::vector<Line> dayListing(int day, const std::vector<demo::Points>& points) {
    std::vector<Line> lines;
    bool pending = true;
    for (int place = 1; place <= static_cast<int>(points.size()); ++place) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].place != place) continue;
            if (pending && demo::teams()[i].days[static_cast<std::size_t>(day - 1)].completed == 0) {
                lines.push_back({true, 0});
                pending = false;
            }
            lines.push_back({false, i});
        }
    }
    return lines;
}

std::string placePiece(int place) { return (place < 10 ? "  " : " ") + std::to_string(place) + ". hely: "; }

std::string teamPiece(const std::string& name, int width) {
    return name + ":" + std::string(static_cast<std::size_t>(width - utf8Length(name) - 1), ' ');
}

const std::string kSeparator = " " + std::string(42, '-');

// Lines from console column 34 of row 3 on; the rows below stay empty.
void expectDayRanking(const Grid& g, int day, const std::vector<demo::Points>& points,
                      const std::vector<std::string>& names) {
    expectWindow(g, kResults, std::to_string(day) + ". nap (összesítő)");
    const std::vector<Line> lines = dayListing(day, points);
    int row = 3;
    for (const Line& line : lines) {
        if (line.separator) {
            // In the colours in force: Heading left by the window as the
            // first line, Plain after a team line.
            expectText(g, 34, row, kSeparator, row == 3 ? kHeading : kPlain);
        } else {
            const demo::DayResult& r = demo::teams()[line.team].days[static_cast<std::size_t>(day - 1)];
            const std::string mark = r.disqualified != 0 ? "×" : r.completed != 0 ? "+" : "-";
            expectText(g, 34, row, placePiece(points[line.team].place), kHighlight);
            expectText(g, 45, row, teamPiece(names[line.team], 21), kHeading);
            expectText(g, 66, row, pointsText(points[line.team].day) + " " + rightAligned(r.vetel, 2) + mark,
                       kPlain);
        }
        ++row;
    }
    for (; row <= 22; ++row) expectBlank(g, 34, row, 44);
}

std::vector<std::string> demoNames() {
    std::vector<std::string> names;
    for (const demo::Team& t : demo::teams()) names.push_back(t.name);
    return names;
}

// ---- The session ----

class ScreensE2E : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
        session_ = std::make_unique<TmuxSession>(demoCommand());
        ASSERT_NO_FATAL_FAILURE(passTitleBox(*session_));
        ASSERT_NO_FATAL_FAILURE(waitAt(10, 2, " Versenynap "));
    }

    // The animations draw a frame every 30 ms and a message step every
    // 5 ms: 120 ms without a change means the program waits for a key.
    void settle() { ASSERT_TRUE(session_->waitStable(Millis(10000), Millis(120))) << session_->screenText(); }

    // Keys sent one after the other that change the screen (its text, its
    // colours or the cursor's place), then until the change has settled.
    void press(std::initializer_list<std::string> keys) {
        const std::string before = session_->snapshot();
        for (const std::string& key : keys) session_->sendKeys(key);
        ASSERT_TRUE(session_->waitSettledAfter(before, Millis(10000), Millis(120))) << session_->screenText();
    }
    void type(const std::string& utf8) {
        const std::string before = session_->snapshot();
        session_->sendLiteral(utf8);
        ASSERT_TRUE(session_->waitSettledAfter(before, Millis(10000), Millis(120))) << session_->screenText();
    }

    // Until the text stands at the place, then until the screen settles.
    void waitAt(int column, int row, const std::string& utf8, Millis timeout = Millis(10000)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (session_->text(column, row, utf8Length(utf8)) != utf8) {
            ASSERT_LT(std::chrono::steady_clock::now(), end)
                << "no \"" << utf8 << "\" at " << column << "," << row << "\n"
                << session_->screenText();
            std::this_thread::sleep_for(Millis(10));
        }
        settle();
    }

    // Day menu row 1..7 chosen with Enter; rows other than 5 open the team
    // menu, whose title stands at column 12 of row 11.
    void chooseDayRow(int row) {
        session_->sendKeys("Home");
        for (int i = 1; i < row; ++i) session_->sendKeys("Down");
        session_->sendKeys("Enter");
        if (row != 5) waitAt(12, 11, " Csapat ");
    }

    // The team menu row found by `key` (a letter, End for the summary row,
    // nothing for the current row), then Enter, opens a screen titled
    // `title`.
    void openScreen(const Window& w, const std::string& title, const std::string& key = "") {
        if (!key.empty()) session_->sendKeys(key);
        session_->sendKeys("Enter");
        waitAt(w.titleColumn(title), w.y1, " " + title + " ");
    }

    void waitStatusLine() { waitAt(2, 25, "Zerkam 15 kiértékelés"); }

    Grid grid() { return session_->cells(); }

    std::unique_ptr<TmuxSession> session_;
};

TEST_F(ScreensE2E, DaySheetsOfDayOneAndOfADisqualifiedTeamOnDayTwo) {
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(1));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "Zebra (1. nap)", "z"));
    {
        Grid g = grid();
        // Day 1 has only time and tasks maxima (66 and 34). Üstökös ran the
        // day's best 12023 s = 03:20:23, Olló has the most tasks, 40:
        // 66 ÷ 12095 × 12023 = 65.607 and 34 ÷ 40 × 10 = 8.500, 74.107 in
        // all, behind eight teams.
        expectDaySheet(g, "Zebra", "Zebra", 1, {"08:00:00", "11:21:35", "00:00:00", "03:21:35"}, "+", "-");
        expectText(g, 64, 11, " 65.607", kValue);
        expectText(g, 64, 15, "  8.500", kValue);
        expectText(g, 49, 19, "(9. helyezés)", kHighlight);
        expectText(g, 64, 19, " 74.107", kValue);
        expectStatusLine(g);
    }
    // A fully completed day: one key closes the sheet.
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);

    ASSERT_NO_FATAL_FAILURE(press({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(2));
    session_->sendKeys("y");
    session_->sendKeys("Enter");
    // Yeti is disqualified on day 2 (its flags are stored with its place):
    // the message stops at column 82 - (80 + 24 + 1) div 2 = 30.
    ASSERT_NO_FATAL_FAILURE(waitAt(30, 25, "Csapat diszkvalifikálva."));
    {
        Grid g = grid();
        expectText(g, 30, 25, "Csapat diszkvalifikálva.", kAlert);
        expectBlank(g, 1, 25, 29);
        expectBlank(g, 54, 25, 27);
        // All four dimensions; test: 10 ÷ 50 × 48 = 9.600. The day points
        // are 0 and every other team has some: place 15.
        expectDaySheet(g, "Yeti", "Yeti", 2, {"07:51:00", "12:23:38", "00:05:00", "04:27:38"}, "+", "+");
        expectText(g, 64, 17, "  9.600", kValue);
        expectText(g, 64, 19, "  0.000", kValue);
        expectText(g, 49, 19, "(15. helyezés)", kHighlight);
    }
    // The message's key brings the status line back; the team completed the
    // day, so the sheet still waits for its own key.
    session_->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(waitStatusLine());
    {
        Grid g = grid();
        expectStatusLine(g);
        expectWindow(g, kResults, "Yeti (2. nap)");
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    {
        Grid g = grid();
        expectWindowGone(g, kResults);
        expectText(g, 12, 11, " Csapat ", kHeading);
    }
}

TEST_F(ScreensE2E, DaySheetsOfAPartialCompletionOnDayThreeAndOfTheFrameGameOnDayFour) {
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(3));
    session_->sendKeys("v");
    session_->sendKeys("Enter");
    // Vadász has Vétel 2 on a day whose Vétel is 3: not completed. The
    // message of 56 characters stops at 82 - 137 div 2 = 14.
    const std::string partial = "Résztáv teljesítés miatt 0.5-ös hibaszorzóval számolva.";
    ASSERT_NO_FATAL_FAILURE(waitAt(14, 25, partial));
    {
        Grid g = grid();
        expectText(g, 14, 25, partial, kAlert);
        // Time, tasks and test; everything halved, the time also by
        // (2 ÷ 3)²; test: 25 ÷ 42 × 35 × 0.5 = 10.417. The reference time
        // is SÓLYOM's 10395 s = 02:53:15, the fastest with Vétel 3. Every
        // other team has a higher Vétel value: place 15.
        expectDaySheet(g, "Vadász", "Vadász", 3, {"20:09:00", "00:02:59", "00:00:00", "03:53:59"}, "-", "-");
        expectText(g, 55, 11, "   10395", kValue);
        expectText(g, 64, 17, " 10.417", kValue);
        expectText(g, 49, 19, "(15. helyezés)", kHighlight);
    }
    // The message's key is the last: the sheet closes without another.
    session_->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(waitStatusLine());
    {
        Grid g = grid();
        expectWindowGone(g, kResults);
        expectText(g, 12, 11, " Csapat ", kHeading);
        expectStatusLine(g);
    }

    ASSERT_NO_FATAL_FAILURE(press({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(4));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "SÓLYOM (4. nap)", "s"));
    {
        Grid g = grid();
        // SÓLYOM holds the largest frame game result, 94: 100.000 points,
        // without a maximum.
        expectDaySheet(g, "SÓLYOM", "SÓLYOM", 4, {"09:12:00", "14:31:00", "00:10:00", "05:09:00"}, "+", "-");
        expectText(g, 48, 21, "    94", kValue);
        expectText(g, 64, 21, "100.000", kValue);
        expectStatusLine(g);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

TEST_F(ScreensE2E, DayRankingsOfDaysOneToThree) {
    const std::vector<std::string> names = demoNames();

    // Day 1 with the maxima as loaded, 66 for the time and 34 for the tasks.
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(1));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "1. nap (összesítő)", "End"));
    {
        Grid g = grid();
        expectDayRanking(g, 1, demo::scoreDay(1), names);
        // Olló: 66 ÷ 12352 × 12023 + 34 (the most tasks) = 98.242; Pók,
        // partial on day 1, last, under the separator.
        expectText(g, 45, 3, "Olló:", kHeading);
        expectText(g, 66, 3, " 98.242", kPlain);
        expectText(g, 34, 17, kSeparator, kPlain);
        expectText(g, 45, 18, "Pók:", kHeading);
        expectText(g, 73, 18, "  0-", kPlain);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Escape"}));

    ASSERT_NO_FATAL_FAILURE(chooseDayRow(2));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "2. nap (összesítő)", "End"));
    {
        Grid g = grid();
        expectDayRanking(g, 2, demo::scoreDay(2), names);
        // Olló and Óra have the same results: both on place 8, in table
        // order, and the next line is place 10. Yeti, disqualified, is last
        // with 0 points and the mark ×. Nobody has a partial completion:
        // no separator.
        EXPECT_EQ(textAt(g, 34, 10, 16), "  8. hely: Olló:");
        expectText(g, 34, 11, "  8. hely: ", kHighlight);
        expectText(g, 45, 11, "Óra:", kHeading);
        expectText(g, 34, 12, " 10. hely: ", kHighlight);
        expectText(g, 45, 17, "Yeti:", kHeading);
        expectText(g, 66, 17, "  0.000  0×", kPlain);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);

    ASSERT_NO_FATAL_FAILURE(press({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(3));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "3. nap (összesítő)", "End"));
    {
        Grid g = grid();
        expectDayRanking(g, 3, demo::scoreDay(3), names);
        // Vétel first: Farkasok (Vétel 4, partial) leads, so the list
        // starts with the separator; Vadász (Vétel 2) is last, marked -.
        expectText(g, 34, 3, kSeparator, kHeading);
        EXPECT_EQ(textAt(g, 34, 4, 20), "  1. hely: Farkasok:");
        expectText(g, 73, 4, "  4-", kPlain);
        expectText(g, 45, 18, "Vadász:", kHeading);
        expectText(g, 73, 18, "  2-", kPlain);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

TEST_F(ScreensE2E, OverallRankingAndATeamsOverallSheet) {
    const std::vector<std::string> names = demoNames();
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(7));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "Főösszesítő", "End"));
    {
        // Üstökös 404.581, SÓLYOM 402.886, Óra 400.883, ... no equal totals.
        Grid g = grid();
        const std::vector<demo::Total> totals = demo::totals();
        int row = 3;
        for (int place = 1; place <= static_cast<int>(totals.size()); ++place) {
            for (std::size_t i = 0; i < totals.size(); ++i) {
                if (totals[i].place != place) continue;
                expectText(g, 34, row, placePiece(place), kHighlight);
                expectText(g, 45, row, teamPiece(names[i], 25), kHeading);
                expectText(g, 70, row, pointsText(totals[i].points), kPlain);
                ++row;
            }
        }
        EXPECT_EQ(row, 18);
        for (; row <= 22; ++row) expectBlank(g, 34, row, 44);
    }
    // The team menu under the summary: SÓLYOM's overall sheet.
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "SÓLYOM (összesítő)", "s"));

    const std::size_t team = static_cast<std::size_t>(demo::indexOf("SÓLYOM"));
    const demo::Points d1 = demo::scoreDay(1)[team], d2 = demo::scoreDay(2)[team], d3 = demo::scoreDay(3)[team],
                       d4 = demo::scoreDay(4)[team];
    const demo::Total total = demo::totals()[team];
    struct Item {
        int row;
        std::string label;
        long double brought;
        std::string weight;
        long double weighted;
        std::string maximum;
    };
    // SÓLYOM has day 2's best capture (859) and day 3's reference time
    // (10395 s with Vétel 3): 30.000 and 50.000, the latter × 1.5 = 75.000;
    // the frame game's stored 100 points count half.
    const std::vector<Item> items = {
        {3, "Menetidő:  ", d1.time, "1.00", d1.time, " 66.0"},
        {4, "Feladatok: ", d1.tasks, "1.00", d1.tasks, " 34.0"},
        {6, "Pontfogás: ", 30.0L, "1.00", 30.0L, " 30.0"},
        {7, "Feladatok: ", d2.tasks, "1.00", d2.tasks, " 20.0"},
        {9, "Menetidő:  ", 50.0L, "1.50", 75.0L, " 75.0"},
        {10, "Feladatok: ", d3.tasks, "1.50", d3.tasks * 1.5L, " 37.5"},
        {12, "Menetidő:  ", d4.time, "1.00", d4.time, " 30.0"},
        {13, "Pontfogás: ", d4.capture, "1.00", d4.capture, " 40.0"},
        {14, "Feladatok: ", d4.tasks, "1.00", d4.tasks, " 30.0"},
        {16, "Keretjáték:", 100.0L, "0.50", 50.0L, " 50.0"},
    };
    EXPECT_EQ(pointsText(d2.capture), pointsText(30.0L));
    EXPECT_EQ(pointsText(d3.time), pointsText(50.0L));

    Grid g = grid();
    expectWindow(g, kResults, "SÓLYOM (összesítő)");
    expectText(g, kResults.column(14), kResults.row(2), "Hozott:   Súly:  Pont:    Max:", kPlain);
    for (const Item& item : items) {
        SCOPED_TRACE(item.row);
        expectField(g, kResults, 2, item.row, item.label, pointsText(item.brought));
        expectText(g, kResults.column(22), kResults.row(item.row), "* " + item.weight + " =", kPlain);
        expectField(g, kResults, 30, item.row, "", pointsText(item.weighted));
        expectText(g, kResults.column(38), kResults.row(item.row), " " + item.maximum, kPlain);
    }
    for (int y : {1, 5, 8, 11, 15, 17, 20}) expectBlank(g, kResults.column(1), kResults.row(y), 44);
    expectText(g, kResults.column(2), kResults.row(18), "Összesen:   ", kPlain);
    expectText(g, kResults.column(16), kResults.row(18), "(" + std::to_string(total.place) + ". helyezés)",
               kHighlight);
    expectField(g, kResults, 30, 18, "", pointsText(total.points));
    expectText(g, kResults.column(39), kResults.row(18), "500.0", kPlain);
    expectField(g, kResults, 30, 19, "", pointsText(total.points / 5));
    expectText(g, kResults.column(39), kResults.row(19), "100.0", kPlain);
    // Second overall, behind Üstökös.
    EXPECT_EQ(total.place, 2);

    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

TEST_F(ScreensE2E, RosterCorrectionShowsInTheNextDaySheet) {
    const std::string blanks20(20, ' ');
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(6));
    ASSERT_NO_FATAL_FAILURE(openScreen(kUpper, "Zebra", "z"));
    {
        Grid g = grid();
        expectWindow(g, kUpper, "Zebra");
        // The name field first, being edited; the others come one by one.
        expectField(g, kUpper, 3, 2, "Csapat neve:       ", "Zebra" + blanks20.substr(5), kActive);
        expectBlank(g, kUpper.column(1), kUpper.row(4), 44);
    }
    // Overwrite mode: "  Hiúz" covers "Zebra" and the blank after it.
    ASSERT_NO_FATAL_FAILURE(type("  Hiúz"));
    expectField(grid(), kUpper, 3, 2, "Csapat neve:       ", "  Hiúz" + blanks20.substr(6), kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    {
        Grid g = grid();
        expectField(g, kUpper, 3, 2, "Csapat neve:       ", "  Hiúz" + blanks20.substr(6), kValue);
        expectField(g, kUpper, 3, 4, "Kapitány:", "Kovács Péter" + std::string(18, ' '), kActive);
    }
    // End goes after the last letter.
    ASSERT_NO_FATAL_FAILURE(press({"End"}));
    ASSERT_NO_FATAL_FAILURE(type(" ifj"));
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Enter", "Enter", "Enter"}));
    {
        Grid g = grid();
        expectField(g, kUpper, 3, 4, "Kapitány:", "Kovács Péter ifj" + std::string(14, ' '), kValue);
        expectField(g, kUpper, 6, 6, "Tagok:", "Nagy Anna" + std::string(21, ' '), kValue);
        expectField(g, kUpper, 6, 7, "      ", "Tóth Gábor" + std::string(20, ' '), kValue);
        expectField(g, kUpper, 6, 8, "      ", "Szabó Éva" + std::string(21, ' '), kValue);
        expectField(g, kUpper, 6, 9, "      ", "Horváth Ádám" + std::string(18, ' '), kActive);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    {
        // Back in the team menu, which keeps the label read from the file:
        // Zebra, row 15 of 16, on the last page (rows 6 to 16).
        Grid g = grid();
        expectWindowGone(g, kUpper);
        expectText(g, 4, 21, "Zebra" + std::string(21, ' '), kActive);
    }

    // The day sheet prints the name from the record, trimmed.
    ASSERT_NO_FATAL_FAILURE(press({"Escape"}));
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(1));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "Hiúz (1. nap)"));
    {
        Grid g = grid();
        expectWindow(g, kResults, "Hiúz (1. nap)");
        expectField(g, kResults, 2, 2, "Rajtidő:  ", "08:00:00");
        expectText(g, 4, 21, "Zebra" + std::string(21, ' '), kActive);
    }
    // The roster next time: titled with the new name, the fields holding
    // the trimmed name and the longer captain.
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Escape"}));
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(6));
    ASSERT_NO_FATAL_FAILURE(openScreen(kUpper, "Hiúz"));
    expectField(grid(), kUpper, 3, 2, "Csapat neve:       ", "Hiúz" + blanks20.substr(4), kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectField(grid(), kUpper, 3, 4, "Kapitány:", "Kovács Péter ifj" + std::string(14, ' '), kActive);
    // Escape keeps each value; after the last field the window closes.
    ASSERT_NO_FATAL_FAILURE(press({"Escape", "Escape", "Escape", "Escape", "Escape"}));
    expectWindowGone(grid(), kUpper);
}

TEST_F(ScreensE2E, BasicDataChangesShowInTheNextDayRanking) {
    const std::vector<std::string> names = demoNames();

    ASSERT_NO_FATAL_FAILURE(chooseDayRow(5));
    ASSERT_NO_FATAL_FAILURE(waitAt(kUpper.titleColumn("Verseny alapadatok"), 2, " Verseny alapadatok "));
    expectField(grid(), kUpper, 2, 2, "Terep:   ", "Bükk, Szilvásvárad" + std::string(12, ' '), kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectField(grid(), kUpper, 2, 4, "1. nap:", "Tájékozódási túra" + std::string(5, ' '), kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectField(grid(), kUpper, 34, 4, "Vétel:", "0  ", kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    // Day 2 renamed: "Mezei" overwrites "Erdei".
    ASSERT_NO_FATAL_FAILURE(type("Mezei"));
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}));
    {
        Grid g = grid();
        expectField(g, kUpper, 2, 2, "Terep:   ", "Bükk, Szilvásvárad" + std::string(12, ' '));
        const std::vector<std::string> days = {"Tájékozódási túra", "Mezei verseny", "Éjszakai próba", "Hegyi kör"};
        const std::vector<std::string> vetel = {"  0", "  0", "  3", "  0"};
        for (int d = 1; d <= 4; ++d) {
            const auto k = static_cast<std::size_t>(d - 1);
            expectField(g, kUpper, 2, d + 3, std::to_string(d) + ". nap:",
                        days[k] + std::string(static_cast<std::size_t>(22 - utf8Length(days[k])), ' '));
            expectField(g, kUpper, 34, d + 3, "Vétel:", vetel[k]);
        }
        // Window 2 of day 1 has opened below.
        expectWindow(g, kLower, "1. nap (Tájékozódási túra)");
        expectText(g, kLower.column(9), kLower.row(2), "Versenydimenziók  súlyozása:", kPlain);
        expectField(g, kLower, 11, 4, "Menetteljesítmény:", "66 ", kActive);
        expectText(g, kLower.column(33), kLower.row(4), "%", kValue);
    }

    // 34 / 0 / 66 / 1 add up to 101: the message, then the four fields
    // again from the values entered.
    ASSERT_NO_FATAL_FAILURE(type("34"));
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Enter"}));
    ASSERT_NO_FATAL_FAILURE(type("66"));
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    ASSERT_NO_FATAL_FAILURE(type("1"));
    session_->sendKeys("Enter");
    // 28 characters: the message stops at 82 - 109 div 2 = 28.
    ASSERT_NO_FATAL_FAILURE(waitAt(28, 25, "Az összeg adja ki a 100%-ot!"));
    {
        Grid g = grid();
        expectText(g, 28, 25, "Az összeg adja ki a 100%-ot!", kAlert);
        expectField(g, kLower, 11, 4, "Menetteljesítmény:", "34 ");
        expectField(g, kLower, 11, 5, "Pontfogás:        ", "0  ");
        expectField(g, kLower, 11, 6, "Feladatok:        ", "66 ");
        expectField(g, kLower, 11, 7, "Teszt:            ", "1  ");
        for (int y = 5; y <= 7; ++y) expectText(g, kLower.column(33), kLower.row(y), "%", kValue);
    }
    session_->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(waitStatusLine());
    expectField(grid(), kLower, 11, 4, "Menetteljesítmény:", "34 ", kActive);
    ASSERT_NO_FATAL_FAILURE(press({"Enter", "Enter", "Enter"}));
    expectField(grid(), kLower, 11, 7, "Teszt:            ", "1  ", kActive);
    ASSERT_NO_FATAL_FAILURE(type("0"));
    session_->sendKeys("Enter");
    // 34 + 0 + 66 + 0 = 100: day 2's window, with the new name.
    ASSERT_NO_FATAL_FAILURE(waitAt(kLower.titleColumn("2. nap (Mezei verseny)"), 14, " 2. nap (Mezei verseny) "));
    expectField(grid(), kLower, 11, 4, "Menetteljesítmény:", "40 ", kActive);
    // Days 2 to 4 as they are: four fields each.
    for (int i = 0; i < 12; ++i) session_->sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(settle());
    {
        Grid g = grid();
        expectWindowGone(g, kUpper);
        expectWindowGone(g, kLower);
        // Back in the day menu, whose second row carries the new name.
        expectText(g, 4, 4, " 2. Mezei verseny" + std::string(9, ' '), kPlain);
        expectText(g, 4, 7, "    a l a p a d a t o k   ", kActive);
    }

    // Day 1 with the maxima swapped, 34 for the time and 66 for the tasks
    // (as loaded Olló has 98.242 and Üstökös 80.450, sixth): Olló now
    // 34 ÷ 12352 × 12023 + 66 = 99.094, and Üstökös, the fastest,
    // 34 + 66 ÷ 40 × 17 = 62.050, tenth.
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(1));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "1. nap (összesítő)", "End"));
    {
        Grid g = grid();
        expectDayRanking(g, 1, demo::scoreDay(1, {34, 66, 0, 0}, 0), names);
        expectText(g, 45, 3, "Olló:", kHeading);
        expectText(g, 66, 3, " 99.094", kPlain);
        EXPECT_EQ(textAt(g, 34, 12, 19), " 10. hely: Üstökös:");
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

}  // namespace
}  // namespace zk::test
