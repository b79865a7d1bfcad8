#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tui/toolkit_fixture.h"

namespace zk {
namespace {

using namespace zk::test;

constexpr int X = 3, Y = 2, W = 26;  // the menus of the main window

const int Up = ext(key::Up), Down = ext(key::Down), PgUp = ext(key::PgUp), PgDn = ext(key::PgDn),
          Home = ext(key::Home), End = ext(key::End);

// Rows "Sor 1" .. "Sor n"; labels[0] is unused.
std::vector<Cp852Text> numberedLabels(int count) {
    std::vector<Cp852Text> labels{Cp852Text()};
    for (int i = 1; i <= count; ++i) labels.push_back(Cp852Text::fromBytes("Sor " + std::to_string(i)));
    return labels;
}

std::vector<Cp852Text> labelsOf(std::initializer_list<const char*> utf8Rows) {
    std::vector<Cp852Text> labels{Cp852Text()};
    for (const char* row : utf8Rows) labels.push_back(cp852::fromUtf8(row));
    return labels;
}

// The page on the screen: line j shows row top + j - 1, the current row in
// Active, the others in Plain.
void expectPage(const HeadlessConsole& con, const std::vector<Cp852Text>& labels, int h, int top, int current,
                const std::string& what) {
    for (int j = 1; j <= h; ++j) {
        const int row = top + j - 1;
        EXPECT_EQ(con.text(X + 1, Y + j, W), padded(cp852::toUtf8(labels[static_cast<std::size_t>(row)]), W)) << what << " line " << j;
        const std::uint8_t attr = row == current ? ActiveAttr : PlainAttr;
        EXPECT_EQ(con.attrAt(X + 1, Y + j), attr) << what << " line " << j;
        EXPECT_EQ(con.attrAt(X + W, Y + j), attr) << what << " line " << j;
    }
}

struct MenuRun {
    MenuEnd end;
    int current;
};

MenuRun run(HeadlessConsole& con, Toolkit& tk, const std::vector<Cp852Text>& labels, int height, int start,
            const std::vector<int>& keys, Cp852View title = "Csapat"_cp852) {
    pushKeys(con, keys);
    int current = start;
    const int count = static_cast<int>(labels.size()) - 1;
    MenuEnd end = tk.runMenu(X, Y, count, height, W, labels, title, current);
    return {end, current};
}

TEST(RunMenu, MovementKeys) {
    struct Case {
        const char* name;
        int count, height, start;
        std::vector<int> keys;  // Enter follows
        int current, top;
    };
    const std::vector<int> tenDowns(10, Down);
    std::vector<int> elevenDowns(11, Down);
    auto then = [](std::vector<int> a, std::vector<int> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"7 of 7 from row 5: the page aligns", 7, 7, 5, {}, 5, 1},
        {"21 rows from row 5", 21, 11, 5, {}, 5, 5},
        {"End", 21, 11, 5, {End}, 21, 11},
        {"End then Home", 21, 11, 5, {End, Home}, 1, 1},
        {"start near the end aligns", 21, 11, 14, {}, 14, 11},
        {"Down within the page", 21, 11, 1, tenDowns, 11, 1},
        {"Down off the page scrolls by one", 21, 11, 1, elevenDowns, 12, 2},
        {"Up within the page", 21, 11, 1, then(elevenDowns, std::vector<int>(10, Up)), 2, 2},
        {"Up off the page scrolls back", 21, 11, 1, then(elevenDowns, std::vector<int>(11, Up)), 1, 1},
        {"Up on row 1", 21, 11, 1, {Up}, 1, 1},
        {"Down on the last row", 21, 11, 21, {Down}, 21, 11},
        {"Down on an aligned page", 21, 11, 15, {Down}, 16, 11},
        {"PgDn from row 3", 21, 11, 3, {PgDn}, 14, 11},
        {"PgDn twice from row 3", 21, 11, 3, {PgDn, PgDn}, 21, 11},
        {"PgDn on the last row", 21, 11, 21, {PgDn}, 21, 11},
        {"PgUp from row 14", 21, 11, 14, {PgUp}, 3, 3},
        {"PgUp twice from row 14", 21, 11, 14, {PgUp, PgUp}, 1, 1},
        {"PgUp on row 1", 21, 11, 1, {PgUp}, 1, 1},
        {"31 rows: PgDn", 31, 11, 1, {PgDn}, 12, 12},
        {"31 rows: PgDn twice", 31, 11, 1, {PgDn, PgDn}, 23, 21},
        {"31 rows: PgDn three times", 31, 11, 1, {PgDn, PgDn, PgDn}, 31, 21},
        {"31 rows: PgUp from the end", 31, 11, 31, {PgUp}, 20, 20},
        {"31 rows: PgUp twice from the end", 31, 11, 31, {PgUp, PgUp}, 9, 9},
        {"31 rows: End", 31, 11, 4, {End}, 31, 21},
        {"one row: Up", 1, 11, 1, {Up}, 1, 1},
        {"one row: Down", 1, 11, 1, {Down}, 1, 1},
        {"one row: PgUp", 1, 11, 1, {PgUp}, 1, 1},
        {"one row: PgDn", 1, 11, 1, {PgDn}, 1, 1},
        {"one row: Home", 1, 11, 1, {Home}, 1, 1},
        {"one row: End", 1, 11, 1, {End}, 1, 1},
        {"three rows in height 11", 3, 11, 2, {}, 2, 1},
        {"three rows: End", 3, 11, 1, {End}, 3, 1},
        {"height 1: Down", 10, 1, 1, {Down}, 2, 2},
        {"height 1: End", 10, 1, 1, {End}, 10, 10},
        {"height 1: Up", 10, 1, 1, {End, Up}, 9, 9},
        {"height 1: PgUp", 10, 1, 1, {End, PgUp}, 9, 9},
        {"height 1: PgDn", 10, 1, 1, {PgDn}, 2, 2},
        {"height 1: Home", 10, 1, 7, {Down, Home}, 1, 1},
        {"keys that do nothing", 21, 11, 5,
         {'K', '1', ' ', key::Tab, key::Backspace, ext(60), ext(key::Left), ext(key::Right), ext(key::Esc),
          ext(key::Enter)},
         5, 5},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        const auto labels = numberedLabels(c.count);
        MenuRun r = run(con, tk, labels, c.height, c.start, then(c.keys, {key::Enter}));
        const int h = std::min(c.height, c.count);
        EXPECT_EQ(r.end, MenuEnd::Enter) << c.name;
        EXPECT_EQ(r.current, c.current) << c.name;
        EXPECT_EQ(tk.menuTop(), c.top) << c.name;
        EXPECT_EQ(tk.menuVisibleRows(), h) << c.name;
        expectPage(con, labels, h, c.top, c.current, c.name);
        EXPECT_EQ(con.pendingKeys(), 0u) << c.name;
        EXPECT_EQ(con.model().attribute(), ActiveAttr) << c.name;
    }
}

TEST(RunMenu, EndingKeysGiveTheirCodesAndKeepTheCurrentRow) {
    const std::pair<int, MenuEnd> cases[] = {
        {key::Enter, MenuEnd::Enter},      {ext(key::Del), MenuEnd::Delete}, {ext(key::Ins), MenuEnd::Insert},
        {key::Esc, MenuEnd::Escape},       {ext(key::F1), MenuEnd::F1},
    };
    for (auto [keyCode, end] : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        MenuRun r = run(con, tk, numberedLabels(7), 7, 2, {Down, Down, keyCode});
        EXPECT_EQ(static_cast<int>(r.end), static_cast<int>(end));
        EXPECT_EQ(r.current, 4);
        EXPECT_EQ(con.pendingKeys(), 0u);
    }
    EXPECT_EQ(static_cast<int>(MenuEnd::Enter), 0);
    EXPECT_EQ(static_cast<int>(MenuEnd::Delete), 1);
    EXPECT_EQ(static_cast<int>(MenuEnd::Insert), 2);
    EXPECT_EQ(static_cast<int>(MenuEnd::Escape), 3);
    EXPECT_EQ(static_cast<int>(MenuEnd::F1), 4);
}

TEST(RunMenu, DayMenuOpensItsWindowWithTheTitleAndDrawsEveryRowToTheWidth) {
    HeadlessConsole con{{.screensAtWaits = true}};
    Toolkit tk(con);
    auto labels = labelsOf({"1. nap (Éjszakai)", "2. nap", "3. nap", "4. nap", "", "Összesítő",
                            "Egy nagyon hosszú sor, ami nem fér el"});
    MenuRun r = run(con, tk, labels, 7, 1, {key::Enter}, "Versenynap"_cp852);
    EXPECT_EQ(r.end, MenuEnd::Enter);
    EXPECT_EQ(con.waits(), std::vector<int>(5, 30));
    EXPECT_EQ(con.text(3, 2, 28), "╔══════ Versenynap ════════╗");
    EXPECT_EQ(con.text(3, 10, 28), "╚══════════════════════════╝");
    EXPECT_EQ(con.text(3, 3, 28), "║1. nap (Éjszakai)         ║");
    EXPECT_EQ(con.text(4, 7, 26), std::string(26, ' '));
    EXPECT_EQ(con.text(4, 9, 26), "Egy nagyon hosszú sor, ami");
    EXPECT_EQ(con.attrAt(3, 3), FrameAttr);
    EXPECT_EQ(con.attrAt(30, 3), FrameAttr);
    expectPage(con, labels, 7, 1, 1, "day menu");
    EXPECT_EQ(tk.originColumn(), 3);
    EXPECT_EQ(tk.originRow(), 2);
    // The frames of the menu's window were drawn before the first key read.
    for (const auto& e : con.events()) {
        if (e.kind == ConsoleEvent::Kind::KeyRead) {
            EXPECT_EQ(e.at, 150);
        }
    }
}

TEST(RunMenu, ShortListShrinksTheWindow) {
    HeadlessConsole con;
    Toolkit tk(con);
    auto labels = numberedLabels(3);
    run(con, tk, labels, 11, 1, {key::Enter});
    EXPECT_EQ(tk.menuVisibleRows(), 3);
    EXPECT_EQ(con.text(3, 6, 28), "╚══════════════════════════╝");
    EXPECT_EQ(con.attrAt(3, 7), 0x07);
}

TEST(RunMenu, EveryPassDrawsTheWholePageAgain) {
    HeadlessConsole con;
    Toolkit tk(con);
    auto labels = numberedLabels(21);
    int intactPages = 0;
    // At every read the page must be whole again; then scribble over it.
    con.beforeKeyRead = [&] {
        bool intact = true;
        for (int j = 1; j <= 11; ++j) intact = intact && con.text(X + 1, Y + j, W) == padded(cp852::toUtf8(labels[9 + j]), W);
        intactPages += intact ? 1 : 0;
        for (int j = 1; j <= 11; ++j) {
            con.gotoXY(X + 1, Y + j);
            con.write(Cp852Text::fromBytes(std::string(W, 'X')));
        }
    };
    run(con, tk, labels, 11, 10, {'q', '1', key::Enter});
    EXPECT_EQ(intactPages, 3);
}

TEST(RunMenu, LetterSearchFindsTheFirstRowStartingWithTheUpperCaseLetter) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // Enter follows
        int current, top;
    };
    // 13 rows in 5 lines, starting on the last one (page 9..13).
    const auto labels = labelsOf({"Ábel", "Élet", "Íj", "Óra", "Ödön", "Őrs", "Úr", "Ütő", "Űr", "ábel", "Zoli",
                                  " Béla", "1. nap"});
    auto code = [](const char* utf8) { return static_cast<int>(cpByte(utf8)); };
    const Case cases[] = {
        {"á", {code("á")}, 1, 1},
        {"é", {code("é")}, 2, 2},
        {"í", {code("í")}, 3, 3},
        {"ó", {code("ó")}, 4, 4},
        {"ö", {code("ö")}, 5, 5},
        {"ő", {code("ő")}, 6, 6},
        {"ú", {code("ú")}, 7, 7},
        {"ü", {code("ü")}, 8, 8},
        {"ű", {code("ű")}, 9, 9},
        {"z aligns the page", {'z'}, 11, 9},
        {"upper-case letters are ignored", {'Z', code("Á"), code("Ű")}, 13, 9},
        {"blank and digit starts are never found", {'b', '1', ' '}, 13, 9},
        {"no label starts with q", {'q'}, 13, 9},
        {"search after a move", {Home, 'z'}, 11, 9},
    };
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        std::vector<int> keys = c.keys;
        keys.push_back(key::Enter);
        MenuRun r = run(con, tk, labels, 5, 13, keys);
        EXPECT_EQ(r.current, c.current) << c.name;
        EXPECT_EQ(tk.menuTop(), c.top) << c.name;
        expectPage(con, labels, 5, c.top, c.current, c.name);
    }
}

TEST(RunMenu, RepeatedLetterStaysOnTheFirstMatch) {
    const auto labels = labelsOf({"Alfa", "Kappa", "Karcsi"});
    struct Case {
        std::vector<int> keys;
        int current;
    };
    const Case cases[] = {{{'k'}, 2}, {{'k', 'k'}, 2}, {{'K'}, 1}, {{ext(key::End), 'k'}, 2}, {{'k', 'a'}, 1}};
    for (const Case& c : cases) {
        HeadlessConsole con;
        Toolkit tk(con);
        std::vector<int> keys = c.keys;
        keys.push_back(key::Enter);
        EXPECT_EQ(run(con, tk, labels, 11, 1, keys).current, c.current);
    }
}

TEST(RunMenu, LowerCaseLabelIsNeverFound) {
    HeadlessConsole con;
    Toolkit tk(con);
    EXPECT_EQ(run(con, tk, labelsOf({"Béla", "ábel", "anna"}), 11, 1, {cpByte("á"), 'a', key::Enter}).current, 1);
}

TEST(RunMenu, EmptyMenuDrawsNothingInsideAndEndsWithTheCurrentRowUnchanged) {
    HeadlessConsole con;
    Toolkit tk(con);
    const std::vector<Cp852Text> labels{Cp852Text()};
    int current = 1;
    pushKeys(con, {'a', key::Enter});
    EXPECT_EQ(tk.runMenu(X, Y, 0, 11, W, labels, "Csapat"_cp852, current), MenuEnd::Enter);
    EXPECT_EQ(current, 1);
    EXPECT_EQ(tk.menuVisibleRows(), 0);
    EXPECT_EQ(con.text(3, 2, 28), "╔" + std::string() + "════════" + " Csapat " + "══════════" + "╗");
    EXPECT_EQ(con.text(3, 3, 28), "╚══════════════════════════╝");
    for (int c = 3; c <= 30; ++c) {
        EXPECT_NE(con.attrAt(c, 2), PlainAttr);
        EXPECT_NE(con.attrAt(c, 3), ActiveAttr);
    }
    EXPECT_EQ(con.attrAt(4, 4), 0x07);
    EXPECT_EQ(con.model().attribute(), HeadingAttr);
}

TEST(RunMenu, EscLeavesTheCurrentRow) {
    HeadlessConsole con;
    Toolkit tk(con);
    MenuRun r = run(con, tk, numberedLabels(21), 11, 5, {PgDn, key::Esc});
    EXPECT_EQ(r.end, MenuEnd::Escape);
    EXPECT_EQ(r.current, 16);
}

// Random key sequences over the menu sizes of the program: the page always
// holds the current row and never runs past the last row.
TEST(RunMenu, EveryKeyKeepsThePageAroundTheCurrentRow) {
    std::mt19937 random(15);
    const std::vector<int> pool{Up, Down, PgUp, PgDn, Home, End, 'a', 'b', 'k', 's', 'z', '1'};
    for (int count : {1, 3, 7, 10, 21, 31}) {
        for (int height : {1, 5, 11}) {
            std::vector<Cp852Text> labels{Cp852Text()};
            for (int i = 1; i <= count; ++i) {
                labels.push_back(Cp852Text::fromBytes(std::string(1, "ABKSX"[i % 5]) + std::to_string(i)));
            }
            HeadlessConsole con;
            Toolkit tk(con);
            int current = 1 + static_cast<int>(random() % static_cast<unsigned>(count));
            const int h = std::min(height, count);
            std::vector<int> keys;
            for (int i = 0; i < 300; ++i) keys.push_back(pool[random() % pool.size()]);
            keys.push_back(key::Enter);
            pushKeys(con, keys);
            int violations = 0;
            con.beforeKeyRead = [&] {
                const int top = tk.menuTop();
                if (!(1 <= top && top <= current && current <= top + h - 1 && top + h - 1 <= count)) ++violations;
                if (con.attrAt(X + 1, Y + current - top + 1) != ActiveAttr) ++violations;
            };
            tk.runMenu(X, Y, count, height, W, labels, "Csapat"_cp852, current);
            EXPECT_EQ(violations, 0) << "count " << count << " height " << height;
        }
    }
}

// Observers outside the menu see its page at every key read, and nothing
// once runMenu has returned.
TEST(RunMenu, RunningMenuPageIsSeenOnlyWhileTheMenuReadsKeys) {
    HeadlessConsole con;
    Toolkit tk(con);
    const auto labels = numberedLabels(21);
    std::vector<MenuPage> seen;
    con.beforeKeyRead = [&] {
        auto page = tk.runningMenuPage();
        ASSERT_TRUE(page.has_value());
        seen.push_back(*page);
    };
    EXPECT_FALSE(tk.runningMenuPage().has_value());
    pushKeys(con, {End, Up, key::Enter});
    int current = 5;
    tk.runMenu(X, Y, 21, 11, W, labels, "Csapat"_cp852, current);
    EXPECT_FALSE(tk.runningMenuPage().has_value());
    // Reads: 0 and 79 of End, 0 and 72 of Up, Enter.
    ASSERT_EQ(seen.size(), 5u);
    auto expectSeen = [&](std::size_t read, int top, int cur) {
        EXPECT_EQ(seen[read].count, 21) << read;
        EXPECT_EQ(seen[read].visibleRows, 11) << read;
        EXPECT_EQ(seen[read].top, top) << read;
        EXPECT_EQ(seen[read].current, cur) << read;
    };
    expectSeen(0, 5, 5);
    expectSeen(1, 5, 5);
    expectSeen(2, 11, 21);
    expectSeen(3, 11, 21);
    expectSeen(4, 11, 20);
}

// The watch of the resting keyboard: asked once for every interval that
// passes without a key (never while keys come, nor between the two codes
// of an extended key); a change it sees ends the menu with Changed, the
// current row kept.
TEST(RunMenu, TheRestWatchEndsTheMenuWhenItSeesAChange) {
    HeadlessConsole con;
    Toolkit tk(con);
    int asked = 0;
    // The change comes 750 ms into the rests (the frame's animation not
    // counted).
    bool changing = true;
    tk.setRestWatch(RestWatch{250, [&] {
                                  ++asked;
                                  return changing && con.now() - con.totalWait() >= 750;
                              }});
    const std::vector<Cp852Text> labels = numberedLabels(5);
    // Down twice, a rest of 600 ms: two looks that find nothing; then the
    // change, seen at the third look after 900 ms in all.
    pushKeys(con, {Down, Down});
    con.pushPause(600);
    con.pushPause(400);
    int current = 1;
    EXPECT_EQ(tk.runMenu(X, Y, 5, 5, W, labels, "Csapat"_cp852, current), MenuEnd::Changed);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(con.now() - con.totalWait(), 750);
    expectPage(con, labels, 5, 1, 3, "when the change was seen");

    // Run again at once over itself: no frame animation, the row kept;
    // keys that come before the interval is over ask nothing (the rest of
    // 250 ms left in the script ends as the next interval would).
    asked = 0;
    changing = false;
    con.clearEvents();
    pushKeys(con, {Down, key::Enter});
    {
        const Toolkit::AtOnce atOnce(tk);
        EXPECT_EQ(tk.runMenu(X, Y, 5, 5, W, labels, "Csapat"_cp852, current), MenuEnd::Enter);
    }
    EXPECT_EQ(current, 4);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(con.waits().empty());
}

TEST(RunMenu, WithoutAWatchTheMenuReadsKeysAsEver) {
    HeadlessConsole con;
    Toolkit tk(con);
    const std::vector<Cp852Text> labels = numberedLabels(3);
    // A rest in the keys changes nothing: the read waits it out.
    pushKeys(con, {Down});
    con.pushPause(5000);
    pushKeys(con, {key::Enter});
    int current = 1;
    EXPECT_EQ(tk.runMenu(X, Y, 3, 3, W, labels, "Csapat"_cp852, current), MenuEnd::Enter);
    EXPECT_EQ(current, 2);
    for (const ConsoleEvent& e : con.events()) EXPECT_NE(e.kind, ConsoleEvent::Kind::KeyTimeout);
}

}  // namespace
}  // namespace zk
