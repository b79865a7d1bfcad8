#pragma once
// Shared pieces of the toolkit tests: a headless console that keeps a copy of
// the screen at every wait (one copy per animation frame or message step),
// scripted key sequences with extended keys, and UTF-8 read-back of a model.

#include <string>
#include <vector>

#include "support/console_expectations.h"
#include "support/key_scripts.h"
#include "support/texts.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::testing {

class FrameRecordingConsole : public HeadlessConsole {
public:
    void wait(int milliseconds) override {
        HeadlessConsole::wait(milliseconds);
        frames.push_back(model());
    }
    std::vector<ScreenModel> frames;
};

using test::cpByte;
using test::ext;
using test::padded;
using test::pushKeys;
using test::repeat;

}  // namespace zk::testing
