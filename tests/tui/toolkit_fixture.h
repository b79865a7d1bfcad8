#pragma once
// Shared pieces of the toolkit tests: a headless console that keeps a copy of
// the screen at every wait (one copy per animation frame or message step),
// scripted key sequences with extended keys, and UTF-8 read-back of a model.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "text/cp852.h"
#include "support/console_expectations.h"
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

// A script entry: a plain key code, or ext(scan) for an extended key.
inline constexpr int ext(int scanCode) { return -scanCode - 1; }

inline void pushKeys(HeadlessConsole& con, std::initializer_list<int> keys) {
    for (int k : keys) {
        if (k < 0) {
            con.pushExtended(-k - 1);
        } else {
            con.pushKey(k);
        }
    }
}

inline void pushKeys(HeadlessConsole& con, const std::vector<int>& keys) {
    for (int k : keys) {
        if (k < 0) {
            con.pushExtended(-k - 1);
        } else {
            con.pushKey(k);
        }
    }
}

// Columns column..column+length-1 of a row of a model, as UTF-8.
inline std::string textOf(const ScreenModel& m, int column, int row, int length) {
    std::string bytes;
    for (int c = column; c < column + length && c <= ScreenModel::Columns; ++c) {
        bytes.push_back(static_cast<char>(m.cell(c, row).ch));
    }
    return cp852::toUtf8(Cp852View::fromBytes(bytes));
}

// The code page 852 byte of one UTF-8 character.
inline std::uint8_t cp(const char* utf8) {
    const Cp852Text s = cp852::fromUtf8(utf8);
    return s.size() == 1 ? static_cast<std::uint8_t>(s[0]) : 0;
}

inline std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }


}  // namespace zk::testing
