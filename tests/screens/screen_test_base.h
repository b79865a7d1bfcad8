#pragma once
// The fixture every screen test starts from: a console of the test's kind,
// the toolkit on it, a competition made in memory, and the screen context.

#include <gtest/gtest.h>

#include <string>

#include "data/competition.h"
#include "screens/screen_context.h"
#include "support/console_expectations.h"
#include "tui/toolkit.h"

namespace zk::testing {

template <typename TestConsole>
class ScreenTestBase : public ::testing::Test {
protected:
    TestConsole con;
    Toolkit tk{con};
    Competition comp;
    Cp852Text statusLine = cp("Zerkam 15  F1: súgó");
    ScreenContext context{tk, comp, statusLine};

    void SetUp() override { tk.initToolkit(); }

    int beeps() const { return beepCount(con); }
    int keyReads() const { return keyReadCount(con); }
};

}  // namespace zk::testing
