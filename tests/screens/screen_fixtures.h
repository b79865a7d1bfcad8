#pragma once
// Shared pieces of the ranking, overall sheet, roster and basic data tests:
// the screen fixture with teams added by name, and read-back by console
// cells.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "screens/screen_test_base.h"
#include "support/console_expectations.h"
#include "support/real6_values.h"
#include "support/texts.h"
#include "screens/screen_context.h"
#include "text/cp852.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::test {

class ScreenTest : public ScreenTestBase {
protected:
    ScreenTest() : ScreenTestBase({.screensAtKeyReads = true}) {}

    // Appends a team to the table and gives its number.
    int addTeam(std::string_view utf8Name) {
        const int number = ++comp.teamCount;
        comp.teams[static_cast<std::size_t>(number)].teamName = cp(utf8Name);
        return number;
    }
    TeamRecord& team(int number) { return comp.teams[static_cast<std::size_t>(number)]; }

    void pushEnters(int count) {
        for (int i = 0; i < count; ++i) con.pushKey(key::Enter);
    }
};

}  // namespace zk::test
