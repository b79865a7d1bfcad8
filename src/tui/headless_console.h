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
    enum class Kind { Wait, ToneOn, ToneOff, KeyRead, KeyTimeout };
    Kind kind;
    std::int64_t at;  // virtual milliseconds since the console was made
    int value;        // wait length, tone frequency, key code (0 for ToneOff), the time a
                      // readKeyWithin waited for nothing
    bool operator==(const ConsoleEvent&) const = default;
};

// What the console keeps beyond its events, for tests that look back at
// screens the program has left since: a copy of the screen at every wait
// (one per animation frame or message step), a copy at every key read, and
// every write with its place and attribute. Nothing unless asked for: whole
// programs wait and read keys thousands of times.
struct ConsoleRecording {
    bool screensAtWaits = false;
    bool screensAtKeyReads = false;
    bool writes = false;
};

struct ConsoleWrite {
    int column;
    int row;
    std::string text;  // code page 852
    std::uint8_t attr;
};

// Columns column..column+length-1 of a row of a screen as UTF-8, cut at the
// last column: the read-back of the console's screen and of copies kept
// of it.
std::string textOf(const ScreenModel& screen, int column, int row, int length);

class HeadlessConsole : public ModelConsole {
public:
    HeadlessConsole() = default;
    explicit HeadlessConsole(ConsoleRecording recording) : recording_(recording) {}

    // Keys to be read, in order.
    void pushKey(int code) { keys_.push_back({code, 0}); }
    void pushExtended(int scanCode) {
        pushKey(key::Extended);
        pushKey(scanCode);
    }
    // A rest of the keyboard between the keys before and after it: a
    // readKeyWithin shorter than what is left of it gives nothing and
    // spends its time; readKey waits it out. The virtual clock moves on
    // either way.
    void pushPause(int milliseconds) {
        if (milliseconds > 0) keys_.push_back({0, milliseconds});
    }
    // Each byte of a code page 852 text as one key.
    void pushText(Cp852View text);
    // Each character of a UTF-8 text as its code page 852 key.
    void pushUtf8(std::string_view utf8Text);
    // The keys not read yet (pauses not counted).
    std::size_t pendingKeys() const;

    void write(Cp852View text) override;
    int readKey() override;
    std::optional<int> readKeyWithin(int milliseconds) override;
    void wait(int milliseconds) override;
    void toneOn(int hertz) override;
    void toneOff() override;

    std::int64_t now() const { return now_; }
    const std::vector<ConsoleEvent>& events() const { return events_; }
    std::int64_t totalWait() const;
    std::vector<int> waits() const;
    void clearEvents() { events_.clear(); }

    // Called before every key read, after the screen is kept, whether or not
    // a scripted key is left (tests check invariants and push keys here).
    std::function<void()> beforeKeyRead;

    // What the recording asked for, in order.
    const std::vector<ScreenModel>& screensAtWaits() const { return screensAtWaits_; }
    const std::vector<ScreenModel>& screensAtKeyReads() const { return screensAtKeyReads_; }
    const std::vector<ConsoleWrite>& writes() const { return writes_; }
    void clearKept();

    // Row text as UTF-8, all 80 columns.
    std::string rowText(int row) const;
    // Columns first..last of a row as UTF-8.
    std::string text(int column, int row, int length) const;
    std::uint8_t charAt(int column, int row) const { return model().cell(column, row).ch; }
    std::uint8_t attrAt(int column, int row) const { return model().cell(column, row).attr; }
    // The whole screen as 25 lines of UTF-8 text.
    std::string screenText() const;

private:
    struct Scripted {
        int code;
        int pause;  // > 0: a rest of that many milliseconds, no key
    };
    // The key at the front of the script, the pauses before it spent.
    int takeKey();

    std::deque<Scripted> keys_;
    std::int64_t now_ = 0;
    std::vector<ConsoleEvent> events_;
    ConsoleRecording recording_;
    std::vector<ScreenModel> screensAtWaits_;
    std::vector<ScreenModel> screensAtKeyReads_;
    std::vector<ConsoleWrite> writes_;
};

}  // namespace zk
