#pragma once
// Shared pieces of the day sheet and day panel tests: the screen fixture on
// a headless console that also logs every write, and read-back by window
// offsets (the sheet's window has its top-left frame corner at console
// column 33, row 2).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/competition.h"
#include "screens/screen_test_base.h"
#include "support/console_expectations.h"
#include "support/real6_values.h"
#include "support/sheet_window.h"
#include "screens/screen_context.h"
#include "text/cp852.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::test {

class SheetTest : public ScreenTestBase {
protected:
    SheetTest() : ScreenTestBase({.screensAtKeyReads = true, .writes = true}) {}

    // Window-relative read-back.
    std::string at(int x, int y, int length) const { return con.text(WindowColumn + x, WindowRow + y, length); }
    std::uint8_t attr(int x, int y) const { return con.attrAt(WindowColumn + x, WindowRow + y); }
    // The attribute every cell of offsets x..x+length-1 on row y has, or
    // MixedAttr when they differ.
    std::uint8_t attrSpan(int x, int y, int length) const {
        return test::attrSpan(con.model(), WindowColumn + x, WindowRow + y, length);
    }

    DayEntry& entry(int team, int day) { return comp.teams[team].days[day]; }

    void setTimes(int team, int day, const char* start, const char* finish, const char* wait) {
        DayEntry& e = entry(team, day);
        e.startTime = start;
        e.finishTime = finish;
        e.waitTime = wait;
    }
};

}  // namespace zk::test
