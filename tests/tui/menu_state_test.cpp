// The state of a selection menu, without a console: key sequences fed code
// by code, and the page, current row and end they leave.

#include "tui/menu_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/keys.h"

namespace zk {
namespace {

using namespace zk::test;

const int Up = ext(key::Up), Down = ext(key::Down), PgUp = ext(key::PgUp), PgDn = ext(key::PgDn),
          Home = ext(key::Home), End = ext(key::End);

std::vector<Cp852Text> numberedLabels(int count) {
    std::vector<Cp852Text> labels{Cp852Text()};
    for (int i = 1; i <= count; ++i) labels.push_back(Cp852Text::fromBytes("Sor " + std::to_string(i)));
    return labels;
}

std::vector<Cp852Text> labelsOf(std::initializer_list<const char*> utf8Rows) {
    std::vector<Cp852Text> labels{Cp852Text()};
    for (const char* row : utf8Rows) labels.push_back(cp(row));
    return labels;
}

std::vector<int> times(int n, int k) { return std::vector<int>(static_cast<std::size_t>(n), k); }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Feeds the keys code by code: no code but the last may end the menu, and
// a key is incomplete exactly after the 0 of an extended key.
MenuState::Step feed(const MenuState& start, const std::vector<int>& keys, const std::string& name) {
    MenuState::Step step{start, std::nullopt};
    std::vector<int> codes;
    for (int k : keys) {
        if (k < 0) {
            codes.push_back(key::Extended);
            codes.push_back(-k - 1);
        } else {
            codes.push_back(k);
        }
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool scanCode = step.state.scanCodeNext();
        step = step.state.onKey(codes[i]);
        EXPECT_EQ(step.complete(), scanCode || codes[i] != key::Extended) << name << " code " << i;
        if (i + 1 < codes.size()) {
            EXPECT_FALSE(step.end.has_value()) << name << " code " << i;
        }
    }
    return step;
}

TEST(MenuStateStart, VisibleRowsAndTheAlignedPage) {
    struct Case {
        const char* name;
        int count, height, current;
        int h, top;
    };
    const Case cases[] = {
        {"7 of 7 from row 5", 7, 7, 5, 7, 1},
        {"21 in 11 from row 5", 21, 11, 5, 11, 5},
        {"21 in 11 from row 14: the last full page", 21, 11, 14, 11, 11},
        {"3 rows in height 11", 3, 11, 2, 3, 1},
        {"one row", 1, 11, 1, 1, 1},
        {"height 1", 10, 1, 7, 1, 7},
        {"no rows", 0, 11, 1, 0, 1},
    };
    for (const Case& c : cases) {
        const auto labels = numberedLabels(c.count);
        const MenuState menu(c.count, c.height, c.current, labels);
        EXPECT_EQ(menu.count(), c.count) << c.name;
        EXPECT_EQ(menu.visibleRows(), c.h) << c.name;
        EXPECT_EQ(menu.top(), c.top) << c.name;
        EXPECT_EQ(menu.current(), c.current) << c.name;
        EXPECT_EQ(menu.rowOnLine(1), c.top) << c.name;
        EXPECT_FALSE(menu.scanCodeNext()) << c.name;
    }
}

TEST(MenuStateKeys, Movement) {
    struct Case {
        const char* name;
        int count, height, start;
        std::vector<int> keys;
        int current, top;
    };
    const Case cases[] = {
        {"End", 21, 11, 5, {End}, 21, 11},
        {"End then Home", 21, 11, 5, {End, Home}, 1, 1},
        {"Down within the page", 21, 11, 1, times(10, Down), 11, 1},
        {"Down off the page scrolls by one", 21, 11, 1, times(11, Down), 12, 2},
        {"Up on the top line scrolls back by one", 21, 11, 1, times(11, Down) + times(11, Up), 1, 1},
        {"Up within the page", 21, 11, 1, times(11, Down) + times(10, Up), 2, 2},
        {"Up on row 1", 21, 11, 1, {Up}, 1, 1},
        {"Down on the last row", 21, 11, 21, {Down}, 21, 11},
        {"PgDn from row 3", 21, 11, 3, {PgDn}, 14, 11},
        {"PgDn twice from row 3", 21, 11, 3, {PgDn, PgDn}, 21, 11},
        {"PgUp from row 14", 21, 11, 14, {PgUp}, 3, 3},
        {"PgUp twice from row 14", 21, 11, 14, {PgUp, PgUp}, 1, 1},
        {"PgUp on row 1", 21, 11, 1, {PgUp}, 1, 1},
        {"PgDn on the last row", 21, 11, 21, {PgDn}, 21, 11},
        {"31 rows: PgDn from row 1", 31, 11, 1, {PgDn}, 12, 12},
        {"31 rows: PgDn from row 12", 31, 11, 12, {PgDn}, 23, 21},
        {"one row: every move", 1, 11, 1, {Up, Down, PgUp, PgDn, Home, End}, 1, 1},
        {"three rows: End", 3, 11, 1, {End}, 3, 1},
        {"height 1: Down", 10, 1, 1, {Down}, 2, 2},
        {"height 1: End", 10, 1, 1, {End}, 10, 10},
        {"height 1: Up from the end", 10, 1, 10, {Up}, 9, 9},
        {"keys that do nothing", 21, 11, 5,
         {'K', '1', ' ', key::Tab, key::Backspace, ext(60), ext(key::Left), ext(key::Right), ext(key::Esc),
          ext(key::Enter), ext('k')},
         5, 5},
    };
    for (const Case& c : cases) {
        const auto labels = numberedLabels(c.count);
        const MenuState::Step step = feed(MenuState(c.count, c.height, c.start, labels), c.keys, c.name);
        EXPECT_FALSE(step.end.has_value()) << c.name;
        EXPECT_EQ(step.state.current(), c.current) << c.name;
        EXPECT_EQ(step.state.top(), c.top) << c.name;
    }
}

TEST(MenuStateKeys, LetterSearch) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int current, top;
    };
    // 13 rows in 5 lines, starting on the last one (page 9..13).
    const auto labels = labelsOf({"Ábel", "Élet", "Íj", "Óra", "Ödön", "Őrs", "Úr", "Ütő", "Űr", "ábel", "Zoli",
                                  " Béla", "1. nap"});
    auto code = [](const char* utf8) { return static_cast<int>(cpByte(utf8)); };
    const Case cases[] = {
        {"á", {code("á")}, 1, 1},  {"é", {code("é")}, 2, 2},  {"í", {code("í")}, 3, 3},
        {"ó", {code("ó")}, 4, 4},  {"ö", {code("ö")}, 5, 5},  {"ő", {code("ő")}, 6, 6},
        {"ú", {code("ú")}, 7, 7},  {"ü", {code("ü")}, 8, 8},  {"ű", {code("ű")}, 9, 9},
        {"z shows the last full page", {'z'}, 11, 9},
        {"the same letter again stays", {code("ú"), code("ú")}, 7, 7},
        {"upper-case letters are ignored", {'Z', code("Á"), code("Ű")}, 13, 9},
        {"other letters of the code page are ignored", {code("ä"), code("č")}, 13, 9},
        {"blank and digit starts are never found", {'b', '1', ' '}, 13, 9},
        {"a letter no label starts with", {'q'}, 13, 9},
        {"a scan code is no letter", {ext('z')}, 13, 9},
    };
    for (const Case& c : cases) {
        const MenuState::Step step = feed(MenuState(13, 5, 13, labels), c.keys, c.name);
        EXPECT_EQ(step.state.current(), c.current) << c.name;
        EXPECT_EQ(step.state.top(), c.top) << c.name;
    }
}

TEST(MenuStateKeys, EndingKeysKeepTheCurrentRow) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        MenuEnd end;
    };
    const Case cases[] = {
        {"Enter", {Down, key::Enter}, MenuEnd::Enter},       {"Esc", {Down, key::Esc}, MenuEnd::Escape},
        {"Del", {Down, ext(key::Del)}, MenuEnd::Delete},    {"Ins", {Down, ext(key::Ins)}, MenuEnd::Insert},
        {"F1", {Down, ext(key::F1)}, MenuEnd::F1},
    };
    const auto labels = numberedLabels(7);
    for (const Case& c : cases) {
        const MenuState::Step step = feed(MenuState(7, 7, 2, labels), c.keys, c.name);
        ASSERT_TRUE(step.end.has_value()) << c.name;
        EXPECT_EQ(*step.end, c.end) << c.name;
        EXPECT_TRUE(step.complete()) << c.name;
        EXPECT_EQ(step.state.current(), 3) << c.name;
    }
    // An empty menu: the letter search finds nothing, Enter ends it.
    const std::vector<Cp852Text> none{Cp852Text()};
    const MenuState::Step empty = feed(MenuState(0, 11, 1, none), {'a', key::Enter}, "empty");
    EXPECT_EQ(empty.end, MenuEnd::Enter);
    EXPECT_EQ(empty.state.current(), 1);
}

// Random key sequences over the menu sizes of the program: after every
// code the page holds the current row and never runs past the last row.
TEST(MenuStateKeys, EveryCodeKeepsThePageAroundTheCurrentRow) {
    std::mt19937 random(852);
    const std::vector<int> pool{key::Extended, key::Up, key::Down, key::PgUp, key::PgDn, key::Home, key::End,
                                'a', 'k', 's', 'z', '1'};
    for (int count : {1, 3, 7, 10, 21, 31}) {
        for (int height : {1, 5, 11}) {
            std::vector<Cp852Text> labels{Cp852Text()};
            for (int i = 1; i <= count; ++i) {
                labels.push_back(Cp852Text::fromBytes(std::string(1, "ABKSX"[i % 5]) + std::to_string(i)));
            }
            MenuState menu(count, height, 1 + static_cast<int>(random() % static_cast<unsigned>(count)), labels);
            const int h = menu.visibleRows();
            int violations = 0;
            for (int i = 0; i < 600; ++i) {
                const MenuState::Step step = menu.onKey(pool[random() % pool.size()]);
                menu = step.state;
                const int top = menu.top(), current = menu.current();
                if (!(1 <= top && top <= current && current <= top + h - 1 && top + h - 1 <= count)) ++violations;
            }
            EXPECT_EQ(violations, 0) << "count " << count << " height " << height;
        }
    }
}

TEST(MenuStateKeys, AKeyLeavesTheStateItWasGivenAsItWas) {
    const auto labels = numberedLabels(21);
    const MenuState start(21, 11, 5, labels);
    const MenuState::Step afterEnd = feed(start, {End}, "End");
    EXPECT_EQ(afterEnd.state.current(), 21);
    EXPECT_EQ(start.current(), 5);
    EXPECT_EQ(start.top(), 5);
    const MenuPage page = afterEnd.state.page();
    EXPECT_EQ(page.count, 21);
    EXPECT_EQ(page.visibleRows, 11);
    EXPECT_EQ(page.top, 11);
    EXPECT_EQ(page.current, 21);
}

}  // namespace
}  // namespace zk
