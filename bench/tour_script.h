#pragma once
// The session through every screen (the tour of the whole-program tests) as
// the program reads it, run first on the headless console, whose virtual
// clock adds up every wait exactly: the key codes and the waits.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/console/program.h"
#include "support/session_keys.h"
#include "tui/console.h"
#include "tui/headless_console.h"
#include "tui/toolkit.h"

namespace zk::bench {

struct Script {
    std::vector<int> codes;  // an extended key as 0 and its scan code
    std::int64_t waitsMs = 0;
    std::int64_t waitsBeforeFirstKeyMs = 0;  // while the title box comes up
    std::int64_t waitsAfterLastKeyMs = 0;    // while the closing box closes
    int waitCount = 0;                       // waits of 1 ms or more
};

inline Script headlessTour(const std::string& dataDirectory) {
    zk::HeadlessConsole console;
    zk::Toolkit toolkit(console);
    zk::test::Tour tour;
    console.beforeKeyRead = [&] { tour.step(console, toolkit); };
    const zk::ProgramResult result = zk::runProgram(toolkit, {dataDirectory});
    if (result.exitCode != 0) throw std::runtime_error("the headless tour did not end normally");
    Script script;
    for (const auto& event : console.events()) {
        if (event.kind == zk::ConsoleEvent::Kind::KeyRead) script.codes.push_back(event.value);
        if (event.kind == zk::ConsoleEvent::Kind::Wait && event.value > 0) {
            ++script.waitCount;
            if (script.codes.empty()) script.waitsBeforeFirstKeyMs += event.value;
            script.waitsAfterLastKeyMs += event.value;
        }
        if (event.kind == zk::ConsoleEvent::Kind::KeyRead) script.waitsAfterLastKeyMs = 0;
    }
    script.waitsMs = console.totalWait();
    if (tour.screensSeen().size() < 7) throw std::runtime_error("the tour missed a screen");
    return script;
}

}  // namespace zk::bench
