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

void expectNoRow(const Grid& g, int y) { expectBlank(g, kResults.column(1), kResults.row(y), 44); }

// One dimension row of a day sheet: own count, best, points and the
// maximum, 0 for a dimension without one, which has no row.
struct Dimension {
    long own = 0;
    long best = 0;
    std::string points;
    int maximum = 0;
};

// One dimension row: own count, best, points and " (max)" ending on 43.
void expectDimensionRow(const Grid& g, int y, const std::string& label, const Dimension& d) {
    if (d.maximum == 0) {
        expectNoRow(g, y);
        return;
    }
    expectField(g, kResults, 2, y, label, rightAligned(d.own, 8));
    expectField(g, kResults, 21, y, "", rightAligned(d.best, 8));
    expectField(g, kResults, 30, y, "", pointsText(d.points));
    const std::string t = std::to_string(d.maximum);
    expectText(g, kResults.column(41 - static_cast<int>(t.size())), kResults.row(y), " (" + t + ")", kPlain);
}

// A team's day sheet: the raw counts of the demo, the day's bests and the
// points worked out by hand; the day points and the place come from the
// golden day ranking.
struct DaySheet {
    std::string shownName;  // in the title
    std::string name;       // in the ranking
    int day;
    SheetTimes times;
    int vetel;
    std::string completed, disqualified;
    int bestSeconds;  // the reference time, shown where the day has a time maximum
    Dimension time, capture, tasks, test;
    // Day 4: the frame game result, the best one and the points, 100 × the
    // result ÷ the best; -1 on the other days.
    int frameGame = -1;
    int frameGameBest = 0;
    std::string frameGamePoints;
};

// The whole sheet as drawn before the final key.
void expectDaySheet(const Grid& g, const DaySheet& sheet) {
    const auto ranking = demo::dayRanking(sheet.day);
    const auto line = std::find_if(ranking.begin(), ranking.end(),
                                   [&](const demo::RankingLine& l) { return !l.separator && l.name == sheet.name; });
    ASSERT_NE(line, ranking.end()) << sheet.name << " is not in the golden ranking of day " << sheet.day;

    expectWindow(g, kResults, sheet.shownName + " (" + std::to_string(sheet.day) + ". nap)");
    expectField(g, kResults, 2, 2, "Rajtidő:  ", sheet.times.start);
    expectField(g, kResults, 2, 3, "Célidő:   ", sheet.times.finish);
    expectField(g, kResults, 2, 4, "Várakozás:", sheet.times.wait);
    // The hint beside the finish time is gone again.
    expectBlank(g, kResults.column(22), kResults.row(3), 8);
    expectField(g, kResults, 30, 2, "Vétel:   ", rightAligned(sheet.vetel, 3));
    expectField(g, kResults, 30, 3, "Teljesítés:", sheet.completed);
    expectField(g, kResults, 30, 4, "Disco:     ", sheet.disqualified);
    expectText(g, kResults.column(13), kResults.row(6), "Saját:   Legjobb: Pont:    Max:", kPlain);
    expectField(g, kResults, 2, 7, "Menetidő: ", sheet.times.run);

    if (sheet.time.maximum > 0) {
        expectField(g, kResults, 21, 7, "", demo::clockText(sheet.bestSeconds));
    } else {
        expectBlank(g, kResults.column(21), kResults.row(7), 9);
    }
    expectDimensionRow(g, 9, "Menet:    ", sheet.time);
    expectDimensionRow(g, 11, "Pontfogás:", sheet.capture);
    expectDimensionRow(g, 13, "Feladatok:", sheet.tasks);
    expectDimensionRow(g, 15, "Teszt:    ", sheet.test);

    expectText(g, kResults.column(2), kResults.row(17), "Összesen:", kPlain);
    expectText(g, kResults.column(16), kResults.row(17), "(" + std::to_string(line->place) + ". helyezés)",
               kHighlight);
    expectField(g, kResults, 30, 17, "", pointsText(line->points));
    expectText(g, kResults.column(39), kResults.row(17), "(100)", kPlain);

    if (sheet.frameGame >= 0) {
        expectField(g, kResults, 2, 19, "Keretjáték: ", rightAligned(sheet.frameGame, 6));
        expectField(g, kResults, 21, 19, "", rightAligned(sheet.frameGameBest, 8));
        expectField(g, kResults, 30, 19, "", pointsText(sheet.frameGamePoints));
        expectBlank(g, kResults.column(38), kResults.row(19), 6);  // no maximum
    } else {
        expectNoRow(g, 19);
    }
}

// ---- The rankings ----

std::string placePiece(int place) { return (place < 10 ? "  " : " ") + std::to_string(place) + ". hely: "; }

std::string teamPiece(const std::string& name, int width) {
    return name + ":" + std::string(static_cast<std::size_t>(width - utf8Length(name) - 1), ' ');
}

const std::string kSeparator = " " + std::string(42, '-');

// Lines from console column 34 of row 3 on; the rows below stay empty.
void expectDayRanking(const Grid& g, int day, const std::vector<demo::RankingLine>& lines) {
    expectWindow(g, kResults, std::to_string(day) + ". nap (összesítő)");
    int row = 3;
    for (const demo::RankingLine& line : lines) {
        if (line.separator) {
            // In the colours in force: Heading left by the window as the
            // first line, Plain after a team line.
            expectText(g, 34, row, kSeparator, row == 3 ? kHeading : kPlain);
        } else {
            expectText(g, 34, row, placePiece(line.place), kHighlight);
            expectText(g, 45, row, teamPiece(line.name, 21), kHeading);
            expectText(g, 66, row, pointsText(line.points) + " " + rightAligned(line.vetel, 2) + line.mark, kPlain);
        }
        ++row;
    }
    for (; row <= 22; ++row) expectBlank(g, 34, row, 44);
}

// Day 1's ranking with 34 for the time and 66 for the tasks: each team
// 34 ÷ its seconds × 12023 (Üstökös's, the best) + 66 ÷ 40 × its tasks
// (Olló's 40 the most), halved for Pók, which did not complete the day.
const std::vector<demo::RankingLine> kDayOneWithMaximaSwapped = {
    {false, 1, "Olló", "99.094", 0, "+"},      // 33.094 + 66.000
    {false, 2, "Vadász", "89.366", 0, "+"},    // 25.016 + 64.350
    {false, 3, "SÓLYOM", "88.254", 0, "+"},    // 30.504 + 57.750
    {false, 4, "Yeti", "84.802", 0, "+"},      // 27.052 + 57.750
    {false, 5, "Alma", "78.295", 0, "+"},      // 25.495 + 52.800
    {false, 6, "Ökör", "75.738", 0, "+"},      // 24.588 + 51.150
    {false, 7, "Sólyom", "70.288", 0, "+"},    // 32.338 + 37.950
    {false, 8, "Óra", "64.097", 0, "+"},       // 32.747 + 31.350
    {false, 9, "Farkas", "63.883", 0, "+"},    // 27.583 + 36.300
    {false, 10, "Üstökös", "62.050", 0, "+"},  // 34.000 + 28.050
    {false, 11, "Farkasok", "50.353", 0, "+"}, // 25.603 + 24.750
    {false, 12, "Zebra", "50.298", 0, "+"},    // 33.798 + 16.500
    {false, 13, "Xénia", "48.365", 0, "+"},    // 30.215 + 18.150
    {false, 14, "Álmos", "42.158", 0, "+"},    // 24.008 + 18.150
    demo::separatorLine(),
    {false, 15, "Pók", "24.715", 0, "-"},      // (24.680 + 24.750) ÷ 2
};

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
        expectDaySheet(g, {"Zebra", "Zebra", 1, {"08:00:00", "11:21:35", "00:00:00", "03:21:35"}, 0, "+", "-", 12023,
                           {12095, 12023, "65.607", 66}, {}, {10, 40, "8.500", 34}, {}, -1, 0, ""});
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
        // All four dimensions. Alma ran the day's best time, 15726 s =
        // 04:22:06: 40 ÷ 16058 × 15726 = 39.173; capture 30 ÷ 859 × 556 = 19.418 (SÓLYOM's 859 the
        // best), tasks 20 ÷ 39 × 27 = 13.846 (Üstökös's 39), test
        // 10 ÷ 50 × 48 = 9.600 (Sólyom's 50). The day points are 0 and every
        // other team has some: place 15.
        expectDaySheet(g, {"Yeti", "Yeti", 2, {"07:51:00", "12:23:38", "00:05:00", "04:27:38"}, 0, "+", "+", 15726,
                           {16058, 15726, "39.173", 40}, {556, 859, "19.418", 30}, {27, 39, "13.846", 20},
                           {48, 50, "9.600", 10}, -1, 0, ""});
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
        // (2 ÷ 3)². The reference time is SÓLYOM's 10395 s = 02:53:15, the
        // fastest with Vétel 3: 50 ÷ 14039 × 10395 × 4 ÷ 9 × 0.5 = 8.227;
        // tasks 25 ÷ 37 × 26 × 0.5 = 8.784 (Farkasok's 37 the most); test
        // 25 ÷ 42 × 35 × 0.5 = 10.417 (Álmos's 42). 27.428 in all; every
        // other team has a higher Vétel value: place 15.
        expectDaySheet(g, {"Vadász", "Vadász", 3, {"20:09:00", "00:02:59", "00:00:00", "03:53:59"}, 2, "-", "-", 10395,
                           {14039, 10395, "8.227", 50}, {}, {26, 37, "8.784", 25}, {35, 42, "10.417", 25}, -1, 0, ""});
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
        // Üstökös ran the best time, 13220 s = 03:40:20: 30 ÷ 18540 × 13220
        // = 21.392; capture 40 ÷ 878 × 134 = 6.105 (Pók's 878); tasks
        // 30 ÷ 39 × 18 = 13.846 (Alma's 39). SÓLYOM holds the largest frame
        // game result, 94: 100.000 points, without a maximum.
        expectDaySheet(g, {"SÓLYOM", "SÓLYOM", 4, {"09:12:00", "14:31:00", "00:10:00", "05:09:00"}, 0, "+", "-", 13220,
                           {18540, 13220, "21.392", 30}, {134, 878, "6.105", 40}, {18, 39, "13.846", 30}, {}, 94, 94,
                           "100.000"});
        expectText(g, 48, 21, "    94", kValue);
        expectText(g, 64, 21, "100.000", kValue);
        expectStatusLine(g);
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

TEST_F(ScreensE2E, DayRankingsOfDaysOneToThree) {

    // Day 1 with the maxima as loaded, 66 for the time and 34 for the tasks.
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(1));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "1. nap (összesítő)", "End"));
    {
        Grid g = grid();
        expectDayRanking(g, 1, demo::dayRanking(1));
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
        expectDayRanking(g, 2, demo::dayRanking(2));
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
        expectDayRanking(g, 3, demo::dayRanking(3));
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
    ASSERT_NO_FATAL_FAILURE(chooseDayRow(7));
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "Főösszesítő", "End"));
    {
        // Üstökös 404.581, SÓLYOM 402.886, Óra 400.883, ... no equal totals.
        Grid g = grid();
        const std::vector<demo::OverallLine> lines = demo::overallRanking();
        ASSERT_EQ(lines.size(), 15u);
        int row = 3;
        for (const demo::OverallLine& line : lines) {
            expectText(g, 34, row, placePiece(line.place), kHighlight);
            expectText(g, 45, row, teamPiece(line.name, 25), kHeading);
            expectText(g, 70, row, pointsText(line.points), kPlain);
            ++row;
        }
        for (; row <= 22; ++row) expectBlank(g, 34, row, 44);
    }
    // The team menu under the summary: SÓLYOM's overall sheet.
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
    ASSERT_NO_FATAL_FAILURE(openScreen(kResults, "SÓLYOM (összesítő)", "s"));

    // The items of the golden overall sheet of SÓLYOM, the ninth team, on
    // the rows of their days: day 1 on rows 3 and 4, day 2 on 6 and 7,
    // day 3 on 9 and 10, day 4 on 12 to 14, the frame game on 16.
    // SÓLYOM has day 2's best capture (859) and day 3's reference time
    // (10395 s with Vétel 3): 30.000 and 50.000, the latter × 1.5 = 75.000;
    // the frame game's stored 100 points count half.
    const demo::OverallSheet sheet = demo::overallSheet("team-09.csv");
    const std::vector<demo::OverallItem> items = demo::viewerItems(sheet);
    const std::vector<int> rows = {3, 4, 6, 7, 9, 10, 12, 13, 14, 16};
    ASSERT_EQ(items.size(), rows.size());
    EXPECT_EQ(items[2].brought, "30.000");
    EXPECT_EQ(items[4].points, "75.000");
    EXPECT_EQ(items[9].points, "50.000");

    Grid g = grid();
    expectWindow(g, kResults, "SÓLYOM (összesítő)");
    expectText(g, kResults.column(14), kResults.row(2), "Hozott:   Súly:  Pont:    Max:", kPlain);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const demo::OverallItem& item = items[k];
        const int row = rows[k];
        SCOPED_TRACE(row);
        const std::string label = item.label + ":" + std::string(static_cast<std::size_t>(10 - utf8Length(item.label)), ' ');
        expectField(g, kResults, 2, row, label, pointsText(item.brought));
        expectText(g, kResults.column(22), kResults.row(row), "* " + item.weight + " =", kPlain);
        expectField(g, kResults, 30, row, "", pointsText(item.points));
        expectText(g, kResults.column(38), kResults.row(row), " " + std::string(5 - item.maximum.size(), ' ') + item.maximum,
                   kPlain);
    }
    for (int y : {1, 5, 8, 11, 15, 17, 20}) expectBlank(g, kResults.column(1), kResults.row(y), 44);
    expectText(g, kResults.column(2), kResults.row(18), "Összesen:   ", kPlain);
    expectText(g, kResults.column(16), kResults.row(18), "(" + std::to_string(sheet.place) + ". helyezés)",
               kHighlight);
    expectField(g, kResults, 30, 18, "", pointsText(sheet.total));
    expectText(g, kResults.column(39), kResults.row(18), "500.0", kPlain);
    expectField(g, kResults, 30, 19, "", pointsText(sheet.fifth));
    expectText(g, kResults.column(39), kResults.row(19), "100.0", kPlain);
    // Second overall, behind Üstökös.
    EXPECT_EQ(sheet.place, 2);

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
    // One at a time, as a user presses them: Esc followed at once by more
    // is one sequence, not the Esc key.
    for (int field = 1; field <= 5; ++field) {
        const std::string before = session_->screenText();
        session_->sendKeys("Escape");
        ASSERT_TRUE(session_->waitForChange(before, Millis(10000))) << "Escape " << field;
        settle();
    }
    expectWindowGone(grid(), kUpper);
}

TEST_F(ScreensE2E, BasicDataChangesShowInTheNextDayRanking) {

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
        expectDayRanking(g, 1, kDayOneWithMaximaSwapped);
        expectText(g, 45, 3, "Olló:", kHeading);
        expectText(g, 66, 3, " 99.094", kPlain);
        EXPECT_EQ(textAt(g, 34, 12, 19), " 10. hely: Üstökös:");
    }
    ASSERT_NO_FATAL_FAILURE(press({"Enter"}));
    expectWindowGone(grid(), kResults);
}

}  // namespace
}  // namespace zk::test
