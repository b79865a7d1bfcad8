#pragma once
// The fixture every screen test starts from: a headless console that keeps
// the screen as it stood at every key read (the screens close their windows
// before they return), the toolkit on it, a competition made in memory, and
// the screen context.

#include <gtest/gtest.h>

#include <string>

#include "data/competition.h"
#include "screens/screen_context.h"
#include "support/console_expectations.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::test {

class ScreenTestBase : public ::testing::Test {
protected:
    explicit ScreenTestBase(ConsoleRecording recording) : con(recording) {}

    HeadlessConsole con;
    Toolkit tk{con};
    Competition comp;
    Cp852Text statusLine = cp("Zerkam 15  F1: súgó");
    ScreenContext context{tk, comp, statusLine};

    void SetUp() override { tk.initToolkit(); }

    int beeps() const { return beepCount(con); }
    int keyReads() const { return keyReadCount(con); }
    // The screen as the key of the given read (from 0) was awaited.
    const ScreenModel& screenAtKey(std::size_t read) const { return con.screensAtKeyReads().at(read); }
};

}  // namespace zk::test
