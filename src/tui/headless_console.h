#pragma once
// The console of the tests: scripted keys, a virtual clock that records every
// wait, tone and key read, and read-back of every cell. Nothing sleeps.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tui/model_console.h"

namespace zk {

// Thrown when the program asks for a key that the script does not hold, so
// that a test fails with a clear message instead of hanging.
class KeysExhausted : public std::runtime_error {
public:
    KeysExhausted() : std::runtime_error("headless console: the program read a key after the scripted keys ran out") {}
};

struct ConsoleEvent {
    enum class Kind { Wait, ToneOn, ToneOff, KeyRead };
    Kind kind;
    std::int64_t at;  // virtual milliseconds since the console was made
    int value;        // wait length, tone frequency, key code (0 for ToneOff)
    bool operator==(const ConsoleEvent&) const = default;
};

// Columns column..column+length-1 of a row of a screen as UTF-8, cut at the
// last column: the read-back of the console's screen and of copies kept
// of it.
std::string textOf(const ScreenModel& screen, int column, int row, int length);

class HeadlessConsole : public ModelConsole {
public:
    // Keys to be read, in order.
    void pushKey(int code) { keys_.push_back(code); }
    void pushExtended(int scanCode) { keys_.push_back(key::Extended); keys_.push_back(scanCode); }
    // Each byte of a code page 852 text as one key.
    void pushText(Cp852View text);
    // Each character of a UTF-8 text as its code page 852 key.
    void pushUtf8(std::string_view utf8Text);
    std::size_t pendingKeys() const { return keys_.size(); }

    int readKey() override;
    void wait(int milliseconds) override;
    void toneOn(int hertz) override;
    void toneOff() override;

    std::int64_t now() const { return now_; }
    const std::vector<ConsoleEvent>& events() const { return events_; }
    std::int64_t totalWait() const;
    std::vector<int> waits() const;
    void clearEvents() { events_.clear(); }

    // Called before every key read, with the key that is about to be read
    // (tests check invariants here).
    std::function<void()> beforeKeyRead;

    // Row text as UTF-8, all 80 columns.
    std::string rowText(int row) const;
    // Columns first..last of a row as UTF-8.
    std::string text(int column, int row, int length) const;
    std::uint8_t charAt(int column, int row) const { return model().cell(column, row).ch; }
    std::uint8_t attrAt(int column, int row) const { return model().cell(column, row).attr; }
    // The whole screen as 25 lines of UTF-8 text.
    std::string screenText() const;

private:
    std::deque<int> keys_;
    std::int64_t now_ = 0;
    std::vector<ConsoleEvent> events_;
};

}  // namespace zk
