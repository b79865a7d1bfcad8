#pragma once
// Shared pieces of the ranking, overall sheet, roster and basic data tests:
// a headless console that keeps the screen as it stood at every key read
// (the screens close their windows before they return), a competition built
// in memory, and read-back by console cells.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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

namespace zk::screen_testing {

using testing::ActiveAttr;
using testing::AlertAttr;
using testing::FrameAttr;
using testing::HeadingAttr;
using testing::HighlightAttr;
using testing::PlainAttr;
using testing::ValueAttr;
using testing::MixedAttr;

using testing::attrSpan;
using testing::blanks;
using testing::cp;
using test::padded;

class SnapshotConsole : public HeadlessConsole {
public:
    SnapshotConsole() {
        beforeKeyRead = [this] {
            atKeyRead.push_back(model());
            if (onKeyRead) onKeyRead();
        };
    }

    // The screen as each key was awaited, in order.
    std::vector<ScreenModel> atKeyRead;
    // Called at every key read after the screen is kept.
    std::function<void()> onKeyRead;
};

class ScreenTest : public testing::ScreenTestBase<SnapshotConsole> {
protected:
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


    const ScreenModel& screenAtKey(std::size_t read) const { return con.atKeyRead.at(read); }
};

using test::points;

}  // namespace zk::screen_testing
